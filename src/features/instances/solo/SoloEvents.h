#pragma once

#include "runtime/events/EventArgs.h"

struct RewardConfirmOptions {
    int64_t mapId = 0;
    /// The reward is that of a sweep, not of the instance that the role is in.
    bool isSweep = false;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_DUNGEON_REWARD_VIEW, RewardConfirmOptions);
