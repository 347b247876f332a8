#pragma once

#include "runtime/events/EventArgs.h"

/// The activity hall opens with `type` = its kind (1 when absent) and, for the calendar, `index` = the tab (3 when
/// absent): OPEN_CLOSE_ACTIVITY_VIEW {.index = 2, .type = HALL_KIND_ACTIVITY}.
inline constexpr int HALL_KIND_ACTIVITY = 1;
inline constexpr int HALL_KIND_WELFARE = 2;
inline constexpr int HALL_KIND_REWARD = 3;

struct ActivityListChange {
    /// True for the first list of the run only.
    bool isInit = false;
};

DECLARE_EVENT(ACTIVITY_LIST_UPDATE, ActivityListChange);
