#pragma once

#include <variant>
#include <vector>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_festival_activity_info_toc;
class m_festival_checkin_info_toc;
}  // namespace moxproto

/// A festival state that a celebration feature has just stored: a tab of the celebration, or a check-in. The
/// listeners tell them apart by their kind.
using CelebrationRecord =
    std::variant<const moxproto::m_festival_activity_info_toc*, const moxproto::m_festival_checkin_info_toc*>;

DECLARE_EVENT(INIT_CELEBRATION_DATA, const std::vector<CelebrationRecord>&);
