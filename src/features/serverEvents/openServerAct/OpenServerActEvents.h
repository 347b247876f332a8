#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_open_server_act_info_toc;
}  // namespace moxproto

/// An act type's state as the server last reported it; `info` is the one that the model keeps.
struct OpenServerActNews {
    int64_t type = 0;
    const moxproto::m_open_server_act_info_toc* info = nullptr;
};
DECLARE_EVENT(UPDATE_SERVER_ACT_REWARD, OpenServerActNews);

/// The next step of the cumulative recharge: the diamonds still needed, its entry and what has been recharged.
struct RechargeCountNews {
    int64_t count = 0;
    int64_t next_fetch_id = 0;
    int64_t total_gold = 0;
};
DECLARE_EVENT(M_UPDATE_RECHARGECOUNT, RechargeCountNews);

/// Goods were fetched from the offline depot.
DECLARE_EVENT(UP_VIEW_AFTER_GET_EQUIP);
