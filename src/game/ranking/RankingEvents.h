#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_ranking_list_toc;
}

/// Asks the server for a ranking board.
struct RankingRequest {
    int64_t nowSelectedKey = 0;
};

/// The alchemists' board, for the alchemist's ranking tab.
struct AlchemistRanking {
    /// One text a place, fields joined by "|".
    std::vector<std::string> ranking_list;
    int self_ranking = 0;
};

DECLARE_EVENT(REQUEST_RANKING_LIST, RankingRequest);
/// The board of RankingModel::BAIFU_RECHARGE has come, whole.
DECLARE_EVENT(BAIFU_RECHARGE_RANK_RETURN, moxproto::m_ranking_list_toc);
/// The board of RankingModel::ALCHEMIST has come.
DECLARE_EVENT(CHEMIST_RANK_VIEW, AlchemistRanking);
