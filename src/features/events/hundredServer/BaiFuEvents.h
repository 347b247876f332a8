#pragma once

#include <cstdint>
#include <vector>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_bf_lottery_toc;
class m_ranking_list_toc;
}  // namespace moxproto

/// Asks for the state of one menu of the hundred-server event.
struct BaiFuInfoRequest {
    int64_t btype = 0;
};
DECLARE_EVENT(REQUEST_BAIFU_INFO, BaiFuInfoRequest);

/// Claims a row of a menu; for the lucky draw `id` is the number of draws.
struct BaiFuRewardRequest {
    int64_t btype = 0;
    int64_t id = 0;
};
DECLARE_EVENT(REQUEST_BAIFU_REWARD, BaiFuRewardRequest);

DECLARE_EVENT(REQUEST_BAIFU_LOTTERY_LOGS);
DECLARE_EVENT(REQUEST_BAIFU_RECHARGE_RANK);

/// A draw's answer, while the hall is open.
DECLARE_EVENT(UPDATE_BAIFU_LOTTERY, moxproto::m_bf_lottery_toc);
/// The spending board, while the hall is open and only when it came.
DECLARE_EVENT(UPDATE_BAIFU_COSTRANK, moxproto::m_ranking_list_toc);

/// What the record popup of the lucky draw lists: the cells won, one a draw.
struct BaiFuDrawRecord {
    std::vector<int64_t> data;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW, BaiFuDrawRecord);
