#pragma once

#include <cstdint>
#include <functional>
#include "base/Singleton.h"

/// What decides whether a quest's tip row counts. The features that know fill these in their `init`; call them through
/// `callHook`.
struct MissionHooks : Singleton<MissionHooks> {
    /// The first or the second recharge has been made.
    std::function<bool()> hasRecharged;
    std::function<bool()> isOpenServerActRunning;
    std::function<int64_t(int64_t worshipType)> getLeftWorshipByType;
};

inline MissionHooks& missionHooks() {
    return MissionHooks::getInstance();
}
