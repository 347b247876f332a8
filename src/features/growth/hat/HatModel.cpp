/*
 * Keeps the last hat record, signals once it is stored, and finds the table row of a star or of
 * the one after it.
 */
#include "features/growth/hat/HatModel.h"

#include "config/derived/Growth.h"

void HatModel::setHatData(const Record& record) {
    hatInfo_ = record;
    hat_level_change.emit();
}

std::optional<gameconfig::cfg_hatRow> HatModel::rowOf(int64_t jie, int64_t star) {
    const auto* stars = gameconfig::cfg_hatByJie().find(jie);
    if (!stars || star < 1 || star > static_cast<int64_t>(stars->size())) return std::nullopt;
    // Stars count from 1, the list from 0: star 3 is at index 2.
    return (*stars)[static_cast<size_t>(star - 1)];
}

std::optional<gameconfig::cfg_hatRow> HatModel::nextRowOf(const Record& record) {
    // Tier 1 star 10 leads to tier 2 star 1.
    if (record.star() >= STARS_A_TIER) return rowOf(int64_t{record.jie()} + 1, 1);
    return rowOf(record.jie(), int64_t{record.star()} + 1);
}

bool HatModel::hasTier(int64_t jie) {
    return gameconfig::cfg_hatByJie().find(jie) != nullptr;
}
