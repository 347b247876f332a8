/*
 * Looks up levels in the boss score table, sums their bonuses and keeps the level and exchange
 * number that it is given for the screens that watch them.
 */
#include "features/bosses/bossScore/BossScoreModel.h"

#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"

namespace {

constexpr size_t DEFENCE = 3, MAGIC_DEFENCE = 4, BOSS_SCORE_MODEL_POWER = 5;

// The first value turns an absent sum into a present one, even when it is 0.
void add(std::optional<int64_t>& sum, int64_t value) {
    sum = sum.value_or(0) + value;
}

}  // namespace

std::optional<BossScoreModel::Row> BossScoreModel::getDataByLevel(int64_t level) {
    return gameconfig::bossScore().find(level);
}

std::optional<BossScoreModel::Row> BossScoreModel::getNextLevelData(int64_t level) {
    return getDataByLevel(level + 1);
}

BossScoreModel::AttrValues BossScoreModel::getAttrValues(int64_t level) {
    AttrValues values;
    const int category = myRole().category();
    for (auto row : gameconfig::bossScore()) {
        // Rows up to and including `level` count, so the order of the rows does not matter.
        if (row.level() > level) continue;
        if (category >= 1 && category <= 3) add(values[category - 1], row.attack());
        add(values[DEFENCE], row.defence());
        add(values[MAGIC_DEFENCE], row.mofang());
        add(values[BOSS_SCORE_MODEL_POWER], row.power());
    }
    return values;
}

int64_t BossScoreModel::getMaxLevel() {
    // Levels start at 0: a table of 12 rows ends at level 11.
    return gameconfig::bossScore().allcount() - 1;
}

void BossScoreModel::setBossScoreInfo(int64_t newLevel, int64_t newExchangeNum) {
    // Set before the level, so that whoever watches the level already finds the new number.
    exchangeNum.set(newExchangeNum);
    level.set(newLevel, true);
}

void BossScoreModel::setCurrLevel(int64_t newLevel) {
    level.set(newLevel, true);
}

int BossScoreModel::getBossScoreTipNum() const {
    const auto& current = level.get();
    if (!current) return 0;
    // Unknown points or none give no tip, even if the next level is free.
    const auto points = ExchangeShopModel::getInstance().getBossScore();
    if (!points || *points <= 0) return 0;
    const auto next = getNextLevelData(*current);
    if (!next) return 0;
    return next->needScore() <= *points && next->needGrade() <= myRole().grade() &&
           next->cost_silver() <= myRole().allSilver();
}
