/*
 * Holds the latest pet and dog records, copies the dog's pick settings into dataGlobal, and
 * answers from the tables whether a further step exists and can be paid for. Setters store first
 * and emit afterwards, so listeners read the new values.
 */
#include "features/growth/godOfWar/GodOfWarModel.h"

#include "config/derived/Growth.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "tables/zhanshen.h"
#include "tables/zhanshen_shuxing.h"

void GodOfWarModel::setGodOfWarInfo(const ZhanshenRecord& record) {
    // Compared before pet_ is overwritten. A record that repeats level 3, star 2 with another
    // state emits godOfWarInfo but not info_change; the first record emits both.
    const bool moved = !hasPet_ || record.level() != pet_.level() || record.star() != pet_.star();
    pet_ = record;
    hasPet_ = true;
    const auto form = gameconfig::zhanshen_shuxing().find(record.zhanshen_id());
    // An id without a row counts as a form that cannot merge.
    isOpenHeTi_ = form && form->fuse() == 1;
    godOfWarInfo.emit();
    if (moved) info_change.emit();
}

void GodOfWarModel::changeGodOfWarInfo(int64_t level, int64_t star) {
    pet_.set_level(static_cast<int32_t>(level));
    pet_.set_star(static_cast<int32_t>(star));
    godOfWarInfoChange.emit();
}

void GodOfWarModel::setJinglingInfo(const JinglingRecord& record) {
    // Must be read before dog_ is replaced, or the change of is_open would never show.
    const bool opened = record.is_open() != dog_.is_open();
    dog_ = record;
    auto& data = dataGlobal();
    data.isJinglingPickOpen = record.is_buy();
    data.jinglingSkiltime = record.end_time();
    data.isNotRolePick = record.is_auto();
    jingLingInfoChange.emit();
    if (opened) info_change.emit();
}

void GodOfWarModel::setJinglingLv(int64_t level) {
    dog_.set_level(static_cast<int32_t>(level));
    jingLingInfoChange.emit();
}

void GodOfWarModel::setAutoPick(bool isAuto) {
    dataGlobal().isNotRolePick = isAuto;
    jingLingPickChange.emit();
}

bool GodOfWarModel::isNotice() const {
    if (!hasPet_ || pet_.level() == 0) return false;
    const auto row = stepRow(pet_.level(), pet_.star());
    // The price is that of the present step's row, and having exactly that amount is enough.
    return row && !isPetAtTop(pet_.level(), pet_.star()) && myRole().mojing() >= row->cost_gold();
}

bool GodOfWarModel::isNotice2() const {
    if (!getJinglingOpen()) return false;
    const auto row = gameconfig::jingling().find(dog_.level());
    return row && !isDogAtTop(dog_.level()) && myRole().mojing() >= row->cost();
}

std::optional<gameconfig::zhanshen_levelRow> GodOfWarModel::stepRow(int64_t level, int64_t star) {
    const auto byLevel = gameconfig::zhanshen_level2();
    const auto* stars = byLevel->find(level);
    const auto* row = stars ? stars->find(star) : nullptr;
    if (!row) return std::nullopt;
    // Returned as a copy, so callers hold no pointer into the table.
    return *row;
}

std::pair<int64_t, int64_t> GodOfWarModel::nextStep(int64_t level, int64_t star) {
    // Below the last star only the star rises, (3, 1) to (3, 2); from the last star of level 3 it
    // goes to (4, 1).
    return star < STARS_A_LEVEL ? std::pair{level, star + 1} : std::pair{level + 1, int64_t{1}};
}

bool GodOfWarModel::isPetAtTop(int64_t level, int64_t star) {
    // Both are needed: the last star, and no row for the next level.
    return star >= STARS_A_LEVEL && !gameconfig::zhanshen_level2()->contains(level + 1);
}

bool GodOfWarModel::isDogAtTop(int64_t level) {
    return !gameconfig::jingling().find(level + 1);
}

int64_t GodOfWarModel::openLevel() {
    const auto row = gameconfig::zhanshen().find(1);
    return row ? row->open_lv() : 0;
}
