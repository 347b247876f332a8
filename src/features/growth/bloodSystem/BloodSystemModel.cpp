/*
 * Keeps the reported level and answers from the blood table what a level gives, costs and looks
 * like; the lookups are static and take the level as an argument, so they don't depend on the
 * stored one.
 */
#include "features/growth/bloodSystem/BloodSystemModel.h"

#include <algorithm>

namespace {

constexpr int TIERS = 7;
constexpr int64_t FIRST_TIER_TOP = 5, LEVELS_A_TIER = 5;

}  // namespace

void BloodSystemModel::updateBloodInfo(int64_t newLevel) {
    bloodInfo.emit({.oldLevel = level.get(), .newLevel = newLevel});
    level.set(newLevel);
}

std::optional<gameconfig::bloodRow> BloodSystemModel::getCurrBloodInfo(int64_t level) {
    return gameconfig::blood().find(level);
}

std::optional<gameconfig::bloodRow> BloodSystemModel::getNextBloodInfo(int64_t level) {
    return level >= TOP_LEVEL ? std::nullopt : gameconfig::blood().find(level + 1);
}

config::Item BloodSystemModel::getUpgradeNeedInfo(int64_t level) {
    const auto row = getCurrBloodInfo(level);
    return row ? row->need_item() : config::Item{};
}

// Levels 6 to 10 give 2, as (6 - 1) / 5 + 1 and (10 - 1) / 5 + 1 show; 31 gives 7. Levels below 0
// fall to tier 1 and 99 is capped at 7, so the result can always index a list of seven.
int BloodSystemModel::tierOf(int64_t level) {
    if (level <= FIRST_TIER_TOP) return 1;
    return static_cast<int>(std::min<int64_t>((level - 1) / LEVELS_A_TIER + 1, TIERS));
}

int64_t BloodSystemModel::lifeOf(const gameconfig::bloodRow& row, int64_t category) {
    switch (category) {
        case 2: return row.hp2();
        case 3: return row.hp3();
        default: return row.hp1();
    }
}
