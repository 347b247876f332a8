#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/Singleton.h"

/// What the jump codes need to know of features; each fills its own in its `init`.
struct JumpHooks : Singleton<JumpHooks> {
    /// An offer is open while it stands for the player and its reward has not been taken.
    struct RechargeOffers {
        bool firstOpen = false;
        bool secondOpen = false;
    };
    std::function<RechargeOffers()> rechargeOffers;

    /// The tab of a server-opening activity, if that type is running.
    std::function<std::optional<int>(int64_t activityType)> getIndexByType;
};
