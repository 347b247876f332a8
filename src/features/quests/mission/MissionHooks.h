#pragma once

#include <cstdint>
#include <functional>
#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What decides whether a quest's tip row counts. The features that know fill these in their `init`; call them through
/// `callHook`.
struct MissionHooks : HooksOf<MissionHooks> {
    /// The first or the second recharge has been made.
    HOOK(hasRecharged, bool());
    HOOK(isOpenServerActRunning, bool());
    HOOK(getLeftWorshipByType, int64_t(int64_t worshipType));
};

inline MissionHooks& missionHooks() {
    return MissionHooks::getInstance();
}
