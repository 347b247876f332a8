#pragma once

#include <cstdint>
#include <optional>

#include "base/Lifetime.h"
#include "base/Singleton.h"

/// Keeps `gameGlobal().serverTime` moving once the login has set it, and raises SERVER_DAY_CHANGE at each midnight
/// of the server that passes while the player is in the world.
class ServerClock : public Singleton<ServerClock>, public Owner {
public:
    void init();

    /// Takes the server's word for the time, unless the difference is only rounding.
    void correct(std::int64_t serverTime);

    /// `gameGlobal().serverTime` in milliseconds, with the part of a second that has passed since it last moved.
    static std::int64_t nowMs();

private:
    void tick();

    std::int64_t countedUpTo_ = 0;
    std::optional<std::int64_t> day_;
};
