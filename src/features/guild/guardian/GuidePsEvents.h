#pragma once

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_family_defensor_info_toc;
}  // namespace moxproto

/// The guardian as the server last told it.
DECLARE_EVENT(M_FAMILY_DEFENSOR_INFO_TOC, const moxproto::m_family_defensor_info_toc&);

/// How the activation challenge ended.
struct GuardianChallenge {
    bool is_active = false;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GUIDE_FINISH_VIEW, GuardianChallenge);
