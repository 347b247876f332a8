/*
 * Declares the two events that carry the server's recharge state and its claim replies to
 * listeners.
 */
#pragma once

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_accpay_info_toc;
class m_accpay_fetch_toc;
}  // namespace moxproto

DECLARE_EVENT(UPDATE_GRANDTORECHARGE_VIEW, const moxproto::m_accpay_info_toc&);
DECLARE_EVENT(FENTCH_UPDATE_GRANDTORECHARGE_VIEW, const moxproto::m_accpay_fetch_toc&);
