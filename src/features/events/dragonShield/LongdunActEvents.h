#pragma once

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_shield_act_dial_do_toc;
}  // namespace moxproto

/// A dial draw that succeeded, for the dial's page to reveal.
DECLARE_EVENT(UDPATE_LONGDUNACT_WHEEL_RESULT, moxproto::m_shield_act_dial_do_toc);
