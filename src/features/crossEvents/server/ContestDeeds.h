#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "devserver/core/Player.h"

namespace devserver {

/// What the roles did in a contest on one copy of its map, for the rewards that it pays as it ends: the times each
/// fell to another role and the roles each killed.
struct ContestDeeds {
    std::map<int64_t, int64_t> deaths, kills;

    void fell(const Player& victim, const Player& killer) {
        ++deaths[victim.id];
        ++kills[killer.id];
    }
    /// The role's count, 0 for one that has none.
    static int64_t of(const std::map<int64_t, int64_t>& counts, const Player& player) {
        const auto found = counts.find(player.id);
        return found == counts.end() ? 0 : found->second;
    }
};

/// Whether the role is yet to be paid for the contest of the window that ends at `windowEnd`; from now on it counts
/// as paid. The role keeps the window under `key`, so that a contest of the same window played again after a
/// developer's early end pays it nothing more.
inline bool firstPayment(Player& player, const std::string& key, int64_t windowEnd) {
    int64_t& paidFor = player.counters[key];
    if (paidFor == windowEnd) return false;
    paidFor = windowEnd;
    return true;
}

}  // namespace devserver
