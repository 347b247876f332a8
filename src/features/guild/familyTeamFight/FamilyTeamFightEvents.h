#pragma once

#include <cstdint>

#include "runtime/events/Dispatcher.h"

struct DemonTouch {
    int64_t id = 0;  ///< the demon element
};

/// The mission's side panel has walked the role to the demon.
DECLARE_EVENT(SEND_TOUCH_FAMILIY_RAMDON_MONSTER, DemonTouch);
/// A mission record came; the quest tracker refreshes.
DECLARE_EVENT(UPDATE_FAMILY_TEAM_IFNO_VIEW);
