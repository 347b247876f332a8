#pragma once

#include "runtime/events/EventArgs.h"

/// The show of something newly unlocked, which then flies to a main-screen icon.
struct SystemOpenShow {
    static constexpr int SKILL = 2;

    int type = 0;
    // Of the icon.
    int floor = 0;
    int64_t weight = 0;
    int64_t sid = 0;  ///< the skill
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW, SystemOpenShow);
