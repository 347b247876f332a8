/*
 * Keeps the last record of each line and works out tiers, next steps and affordability from the
 * config tables. A setter overwrites the record, fires the line's own signal, and then lets
 * stored() decide whether the shared red-dot signal follows. The notice checks weigh those records
 * against the role's crystals or points.
 */
#include "features/growth/guZhou/GuZhouModel.h"

#include "config/derived/Growth.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"

// The lines share isInit_: whichever record comes first fires even at level 0, and later ones only
// when they moved.
void GuZhouModel::stored(bool levelMoved) {
    const bool first = !std::exchange(isInit_, true);
    if (first || levelMoved) guzhou_data_change.emit();
}

void GuZhouModel::setData(const LevelRecord& record) {
    const int64_t before = info_.level;
    info_ = record;
    gozhou_level_change.emit();
    stored(before != record.level);
}

void GuZhouModel::setZyData(const LevelRecord& record) {
    const int64_t before = zyinfo_.level;
    zyinfo_ = record;
    zhenyao_level_change.emit();
    stored(before != record.level);
}

void GuZhouModel::setQiegeData(const CutRecord& record) {
    const CutRecord before = qginfo_;
    qginfo_ = record;
    qiege_level_change.emit();
    stored(before != record);
}

int64_t GuZhouModel::getGuzhouJie() const {
    return info_.level / STARS_A_TIER;
}

bool GuZhouModel::getCondition(int64_t openRow, bool showTip) {
    const auto conditions = GameUtil::getOpenSysConditions(openRow);
    return showTip ? conditions.isOpenOrTip() : conditions.isOpen();
}

// The current level's row prices the step away from it, and the lookup of the next level rules out
// the top.
bool GuZhouModel::isNotice() const {
    if (!getCondition(GUZHOU_OPEN)) return false;
    const auto row = gameconfig::guzhou().find(info_.level);
    return row && gameconfig::guzhou().find(info_.level + 1) && myRole().mojing() >= row->cost_gold();
}

bool GuZhouModel::isNotice2() const {
    if (!getCondition(ZHENYAO_OPEN)) return false;
    const auto row = gameconfig::zhenyao().find(zyinfo_.level);
    return row && gameconfig::zhenyao().find(zyinfo_.level + 1) && zhenyaoScore() >= row->cost_score();
}

bool GuZhouModel::isNotice3() const {
    if (!getCondition(QIEGE_OPEN)) return false;
    const auto next = nextCutRow(qginfo_);
    return next && myRole().mojing() >= next->cost_gold();
}

// Stars count from 1 and the list from 0, so star 10 is entry 9; star 0 and negative stars are
// turned away before the cast to size_t.
std::optional<gameconfig::qiegeRow> GuZhouModel::cutRow(const CutRecord& step) {
    const auto* stars = gameconfig::qiegeByJie().find(step.jie);
    if (!stars || step.star < 1 || step.star > static_cast<int64_t>(stars->size())) return std::nullopt;
    return (*stars)[static_cast<size_t>(step.star - 1)];
}

// Past the last tier the result names a step without a row, which cutRow() then answers with
// nothing.
GuZhouModel::CutRecord GuZhouModel::nextCutStep(const CutRecord& step) {
    if (step.star >= STARS_A_TIER) return {.jie = step.jie + 1, .star = 1};
    return {.jie = step.jie, .star = step.star + 1};
}

int64_t GuZhouModel::zhenyaoScore() {
    return ExchangeShopModel::getInstance().getScoreByType(ScoreType::ZHENYAO);
}
