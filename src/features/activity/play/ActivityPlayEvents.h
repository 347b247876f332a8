#pragma once

#include <cstdint>
#include <string>

#include "runtime/events/EventArgs.h"

/// What the activity detail panel describes: a timed activity or a daily dungeon, to enter or only to look at.
struct ActivityDetailOptions {
    enum State { ENTER, CHECK };
    int _type = 1;  ///< ActivityPlayModel::TIMING or EVERYDAYFB
    int64_t mapId = 0;
    int64_t activityId = 0;
    State state = ENTER;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ACTIVITY_DETAIL_VIEW, ActivityDetailOptions);
