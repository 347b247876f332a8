#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_exchange_npc_deal_toc;
class m_role_score_query_toc;
}  // namespace moxproto

/// A score kind with an amount: the whole score, or a signed change of it.
struct RoleScore {
    int type = 0;
    int64_t score = 0;
};

DECLARE_EVENT(M_ROLE_SCORE_QUERY_TOC, const moxproto::m_role_score_query_toc&);
/// After a score change, and after each exchange (then of no kind).
DECLARE_EVENT(ROLE_SCORE_CHANGED, RoleScore);
DECLARE_EVENT(EXCHANGE_NPC_DEAL_SUCCESS, const moxproto::m_exchange_npc_deal_toc&);
/// The whole score of the kind, whenever it is known anew.
DECLARE_EVENT(EXCHARGE_SCORE_CHANGE, RoleScore);
/// The holiday exchange's dot has come or gone (ExchangeShopModel::isHaveActivityExchangeItem).
DECLARE_EVENT(UPDATE_EXCHANGE_ACTIVITY_RED_POINT);
