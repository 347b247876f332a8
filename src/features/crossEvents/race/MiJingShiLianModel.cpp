/*
 * Holds the latest message of each kind about the two races for their pages, puts the final
 * ranking in order as it comes in, and looks up the races' rows in the tables.
 */
#include "features/crossEvents/race/MiJingShiLianModel.h"

#include <algorithm>

#include "config/derived/Activities.h"

void MiJingShiLianModel::initModel() {
    score_.Clear();
    live_.Clear();
    final_.Clear();
    start_.Clear();
    terminator_.Clear();
}

void MiJingShiLianModel::setRank2Info(const moxproto::m_race_rank2_toc& ranking) {
    final_ = ranking;
    // Stable, so that rows of equal rank keep the order in which the server sent them.
    std::stable_sort(final_.mutable_list()->begin(), final_.mutable_list()->end(),
                     [](const auto& a, const auto& b) { return a.rank() < b.rank(); });
}

std::optional<gameconfig::activityRow> MiJingShiLianModel::getMiJingShiLianConfig(int64_t npcId) {
    for (const auto& row : gameconfig::activitytable3())
        if (row.npcId() == npcId) return row;
    return std::nullopt;
}

std::optional<gameconfig::raceRow> MiJingShiLianModel::getBattleOfHonorVo() {
    for (const auto row : gameconfig::race())
        if (row.activity_id() == RACE_HONOR_OF_BATTLE) return row;
    return std::nullopt;
}
