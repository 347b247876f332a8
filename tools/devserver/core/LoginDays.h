#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/Signal.h"
#include "devserver/core/Player.h"
#include "devserver/core/Server.h"

namespace devserver {

/// How an event that counts the role's days in the game keeps its count: `count` counts a day as the role comes in,
/// and as a new one begins while it plays, whether it opens the event's panel or not; on a new day `push` then sends
/// the rows that follow from it. The domain's own `onEnterGame` comes after the count.
inline void countLoginDays(Server& server, const Owner& owner, std::function<void(Player&)> count,
                           std::function<void(Player&)> push = {}) {
    server.entered.connect(owner, count);
    server.changed.connect(owner, [count = std::move(count), push = std::move(push)](Player& player, News subject) {
        if (subject != News::Day) return;
        count(player);
        if (push) push(player);
    });
}

}  // namespace devserver
