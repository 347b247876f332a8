/*
 * Answers the escort's questions by joining what the server told with the config tables: the
 * camp's NPCs, the carts' payouts, the order of the camps and the rewards by rank. The NPCs depend
 * on the camp in monsterInfo, so they are known only once that reply has come. Unknown camps,
 * carts and ranks give zeros or empty lists instead of failing.
 */
#include "features/crossServer/escort/KFEscortModel.h"

#include <algorithm>

#include "config/derived/CrossServer.h"
#include "game/util/Names.h"
#include "tables/cross_yabiao_camp.h"

namespace {

// Camp 0 means that no camp is known and is not looked up. The callers turn an empty result into
// NPC id 0 or an empty list.
std::optional<gameconfig::cross_yabiao_campRow> campOf(const moxproto::m_cross_yabiao_monster_info_toc& info) {
    return info.camp_id() == 0 ? std::nullopt : gameconfig::cross_yabiao_camp().find(info.camp_id());
}

// Null when the table has nothing for the camp's rank; both callers check for it.
const std::vector<gameconfig::cross_yabiao_rewardRow>* bandsOf(int64_t campRank) {
    return gameconfig::cross_yabiao_reward2().find(campRank);
}

}  // namespace

int64_t KFEscortModel::getStartNpcId() const {
    const auto camp = campOf(monsterInfo.get());
    return camp ? camp->start_npc_id() : 0;
}

std::vector<int64_t> KFEscortModel::getEndNpcId() const {
    const auto camp = campOf(monsterInfo.get());
    return camp ? camp->end_npc_id() : std::vector<int64_t>{};
}

std::optional<gameconfig::cross_yabiao_taskRow> KFEscortModel::getEscortInfoByType(int64_t cartType) {
    return gameconfig::cross_yabiao_task().find(cartType);
}

std::pair<EscortReward, EscortReward> KFEscortModel::getEscortInfoReward(int64_t cartType) {
    const auto task = getEscortInfoByType(cartType);
    if (!task) return {};
    // The rates are percentages won on top of the deposit, which is paid back as well: a deposit
    // of 200 at a rate of 50 gives 100 + 200 = 300. Multiplying before dividing keeps rates below
    // 100 from being cut to 0.
    const EscortReward success{task->deposit_score() * task->win_score_rate() / 100 + task->deposit_score(),
                               task->deposit_gold() * task->win_gold_rate() / 100 + task->deposit_gold()};
    return {success, {task->deposit_score(), task->deposit_gold()}};
}

void KFEscortModel::setAllRankInfo(std::vector<moxproto::p_yabiao_camp_score> list) {
    // The highest score comes first, and equal scores go by the lower camp id: camps 3, 1 and 2
    // with 50, 80 and 50 points are ordered 1, 2, 3.
    std::ranges::stable_sort(list, [](const auto& a, const auto& b) {
        return a.score() != b.score() ? a.score() > b.score() : a.camp_id() < b.camp_id();
    });
    allRankInfo.set(std::move(list));
}

const std::vector<EscortRewardBand>& KFEscortModel::getRewardInfo(int64_t campRank) {
    const auto cached = rewardInfo_.find(campRank);
    if (cached != rewardInfo_.end()) return cached->second;
    std::vector<EscortRewardBand> bands;
    if (const auto* rows = bandsOf(campRank)) {
        for (const auto& row : *rows) {
            // The table's end is exclusive: a band from 1 to 4 reads "1-3", and one from 4 to 5
            // just "4".
            const int64_t first = row.rank_val_start(), last = row.rank_val_end() - 1;
            bands.push_back({last > first ? std::to_string(first) + "-" + std::to_string(last) : std::to_string(first),
                             row.reward_list()});
        }
    }
    // The list is kept under its rank, even when empty, so the table is read once for each. The
    // reference returned is to the kept entry, not to the local list.
    return rewardInfo_[campRank] = std::move(bands);
}

std::vector<std::string> KFEscortModel::getRewardByPersonal(int64_t campRank, int64_t personalRank) {
    const auto* rows = bandsOf(campRank);
    if (!rows) return {};
    // The same exclusive end applies here: rank 4 falls into the band from 4 to 5, not into the
    // one from 1 to 4. A rank outside all bands gets no lines.
    const auto band = std::ranges::find_if(*rows, [personalRank](const auto& row) {
        return row.rank_val_start() <= personalRank && personalRank < row.rank_val_end();
    });
    if (band == rows->end()) return {};
    std::vector<std::string> lines;
    for (const config::Item& item : band->reward_list())
        lines.push_back(GameUtil::getItemName(item.typeid_) + " * " + std::to_string(item.num));
    return lines;
}
