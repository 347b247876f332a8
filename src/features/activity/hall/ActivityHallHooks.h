#pragma once

#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What the reward square asks of the events that own its entries. Until one fills a hook its entry is not listed.
struct ActivityHallHooks : HooksOf<ActivityHallHooks> {
    /// The seven-day event runs.
    HOOK(isHaveSevenDayActivity, bool());
    /// The day tab at which the seven-day panel opens.
    HOOK(isHowDayIndex, int());
    /// Some recharge gift of the day is not claimed yet.
    HOOK(hasDailyRechargeToClaim, bool());
    /// The server has announced its opening event in this run.
    HOOK(isShowActOpenServer, bool());
    /// The edition offers sharing.
    HOOK(isHaveShareVersion, bool());
};

inline ActivityHallHooks& activityHallHooks() {
    return ActivityHallHooks::getInstance();
}
