#pragma once

#include <cstdint>
#include <string>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_exchange_confirm_toc;
class m_exchange_lock_toc;
}  // namespace moxproto

/// Asks another player for a trade.
struct DealRequest {
    int64_t role_id = 0;
};

/// Who a trade is with: a request of that player (with the `src_` fields), or his acceptance of ours (`target_`).
struct DealInfo {
    int64_t src_role_id = 0;
    std::string src_role_name;
    int64_t target_role_id = 0;
    std::string target_role_name;

    /// The name to show, "名字" when neither message gave one.
    std::string partnerName() const;
};

DECLARE_EVENT(EXCHANGE_REQUEST_TOS, DealRequest);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_DEAL_VIEW, DealInfo);
DECLARE_EVENT(LOCK_DEAL_GOODS_DEAL_VIEW, const moxproto::m_exchange_lock_toc&);
DECLARE_EVENT(LOCK_DEAL_OTHERS_DEAL_VIEW, const moxproto::m_exchange_lock_toc&);
DECLARE_EVENT(EXCHANGE_LOCK_FAILED);
DECLARE_EVENT(SURE_CONFIRE_DEAL_VIEW, const moxproto::m_exchange_confirm_toc&);
