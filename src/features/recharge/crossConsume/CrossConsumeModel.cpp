/*
 * Stores the last message of each kind and passes it on by signal. For the reward rows it also
 * keeps a claimable flag by id, from which the red dot is derived.
 */
#include "features/recharge/crossConsume/CrossConsumeModel.h"

#include <algorithm>

void CrossConsumeModel::setConsumeInfo(const moxproto::m_cross_mingrentang_consume_info_toc& message) {
    consumeInfo_ = message;
    bool changed = false;
    // Has to be read before the loop, which fills the map.
    const bool first = consume_n_list_.empty();
    for (const auto& row : message.list()) {
        const bool claimable = row.state() == 1;
        // try_emplace leaves an existing flag alone, so the old value can still be compared before
        // it is overwritten below.
        const auto [flag, added] = consume_n_list_.try_emplace(row.id(), claimable);
        // The first message counts as a change only when something is claimable.
        if (added ? (!first || claimable) : flag->second != claimable) changed = true;
        flag->second = claimable;
    }
    // Emitted after the loop, so that a listener calling isNotice() sees every row's new flag.
    if (changed) cross_mingrentang.emit();
    consume_info.emit(consumeInfo_);
}

void CrossConsumeModel::setRankInfo(const moxproto::m_cross_mingrentang_rank_info_toc& message) {
    rankInfo_ = message;
    rank_info.emit(rankInfo_);
}

void CrossConsumeModel::setHistoryInfo(const moxproto::m_cross_mingrentang_rank_history_toc& message) {
    historyInfo_ = message;
    history_info.emit(historyInfo_);
}

bool CrossConsumeModel::isNotice() const {
    return std::ranges::any_of(consume_n_list_, [](const auto& flag) { return flag.second; });
}
