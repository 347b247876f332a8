#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What the jump codes need to know of features; each fills its own in its `init`.
struct JumpHooks : HooksOf<JumpHooks> {
    /// An offer is open while it stands for the player and its reward has not been taken.
    struct RechargeOffers {
        bool firstOpen = false;
        bool secondOpen = false;
    };
    HOOK(rechargeOffers, RechargeOffers());

    /// The tab of a server-opening activity, if that type is running.
    HOOK(getIndexByType, std::optional<int>(int64_t activityType));
};
