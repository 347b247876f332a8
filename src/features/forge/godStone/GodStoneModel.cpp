/*
 * Answers where an upgradable wear position stands and whether it can rise, and keeps a flag for
 * god-stone instances still open to the role. The constructor indexes the upgrade table by piece
 * and by level. Level lookups go from the worn piece to its row and from there to the next level,
 * and the notice compares that with the role's essence and ingots.
 */
#include "features/forge/godStone/GodStoneModel.h"

#include <algorithm>

#include "config/derived/Growth.h"
#include "config/derived/Instances.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mapServerVO.h"

namespace {

constexpr int64_t ESSENCE_PER_PRICE = 100;
constexpr int64_t MULTIPLAYER = 1;

}  // namespace

GodStoneModel::GodStoneModel() {
    initMountConfig();
}

void GodStoneModel::initMountConfig() {
    byId_.clear();
    byLevel_.clear();
    // Each row goes into both indexes; of two rows with the same key the later one stays.
    for (const auto& row : gameconfig::mount222()) {
        byId_[row.type()].insert_or_assign(row.id(), row);
        byLevel_[row.type()].insert_or_assign(row.propLevel(), row);
    }
}

const GodStoneModel::Rows& GodStoneModel::getMountConfigByKind(int64_t kind) const {
    // A kind without rows gets a lasting empty map, so callers can search the returned reference
    // without a test of their own.
    static const Rows none;
    const auto found = byId_.find(kind);
    return found == byId_.end() ? none : found->second;
}

const GodStoneModel::Rows& GodStoneModel::getMountLevelConfigByKind(int64_t kind) const {
    static const Rows none;
    const auto found = byLevel_.find(kind);
    return found == byLevel_.end() ? none : found->second;
}

UpgradeLevels GodStoneModel::getCurLevelAndNextConfig(int64_t kind) const {
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(kind);
    const Rows& byId = getMountConfigByKind(kind);
    const Rows& byLevel = getMountLevelConfigByKind(kind);
    // Nothing worn is level 0, whose row has no piece of its own.
    const auto row = byId.find(worn ? worn->typeId() : 0);
    UpgradeLevels levels;
    if (row != byId.end()) {
        levels = {.curId = row->second.id(), .curLevel = row->second.propLevel(), .gold = row->second.gold()};
    } else if (const auto zero = byLevel.find(0); zero != byLevel.end()) {
        levels.gold = zero->second.gold();
    }
    // At level 0 there is no piece to show, so the first level's piece stands in for it; the panel
    // draws it greyed.
    if (levels.curId <= 0) {
        const auto first = byLevel.find(1);
        levels.curId = first == byLevel.end() ? 0 : first->second.id();
    }
    const auto next = byLevel.find(levels.curLevel + 1);
    // At the top the next level equals the current one, which is how callers recognise that there
    // is no further step.
    levels.nextLevel = next == byLevel.end() ? levels.curLevel : next->second.propLevel();
    levels.nextId = next == byLevel.end() ? levels.curId : next->second.id();
    return levels;
}

int64_t GodStoneModel::getMaxLevelByType(int64_t kind) const {
    const Rows& byLevel = getMountLevelConfigByKind(kind);
    // Rows for levels 1, 2 and 4 give 2, and a kind without rows gives 0.
    int64_t level = 0;
    while (byLevel.contains(level + 1)) ++level;
    return level;
}

std::optional<int64_t> GodStoneModel::essenceOf(int64_t kind) {
    const auto* info = myRole().getEquipUpgradeInfos(kind);
    if (!info) return std::nullopt;
    return info->exp();
}

bool GodStoneModel::isNotice2(int64_t kind) const {
    const auto essence = essenceOf(kind);
    if (!essence) return false;
    const UpgradeLevels levels = getCurLevelAndNextConfig(kind);
    if (levels.curLevel >= getMaxLevelByType(kind)) return false;
    if (myRole().allSilver() < levels.gold) return false;
    const Rows& byLevel = getMountLevelConfigByKind(kind);
    // The essence for a step stands in the row of the level being left, not of the one being
    // reached.
    const auto row = byLevel.find(levels.curLevel);
    return row != byLevel.end() && row->second.needExp() <= *essence;
}

int64_t GodStoneModel::discountPrice(const gameconfig::mount2Row& row, int64_t essence) {
    const int64_t missing = row.needExp() - essence;
    if (missing <= 0) return 0;
    // Part of a hundred counts as a whole one: with 350 needed and 120 gathered, 230 are missing,
    // (230 + 99) / 100 gives 3, and the price is three times the row's rate.
    return (missing + ESSENCE_PER_PRICE - 1) / ESSENCE_PER_PRICE * row.gold_exp();
}

bool GodStoneModel::isInDay(const std::vector<int64_t>& days) {
    return std::ranges::find(days, GameUtil::getFewDaysAfterOpenSever()) != days.end();
}

bool GodStoneModel::checkGodStoneFbTimes() {
    // Kept for the return value, which is true when the flag stays the same, not when an instance
    // is open.
    const bool before = remainsGodStoneFb_;
    remainsGodStoneFb_ = false;
    for (const auto& row : gameconfig::godStoneFBVO()) {
        if (row.duoren() == MULTIPLAYER) continue;
        // The opening-day condition holds on servers that are not merged; a merged one skips it.
        if (!gameGlobal().isMerge && row.opendays() > GameUtil::getFewDaysAfterOpenSever()) continue;
        const auto map = gameconfig::mapServerVO().find(row.mapId());
        if (!map) continue;
        const int grade = myRole().grade();
        // Both ends of the grade range are included.
        if (grade < map->enter_reincarnation() || grade > map->enter_reincarnation_max()) continue;
        if (myRole().level() < map->enter_level()) continue;
        if (DungeonModel::getInstance().getFBRemainNum(row.mapId()) <= 0) continue;
        // One open instance settles the flag, so the rest of the table is not looked at.
        remainsGodStoneFb_ = true;
        break;
    }
    return remainsGodStoneFb_ == before;
}
