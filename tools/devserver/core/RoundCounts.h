#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "devserver/core/Player.h"

namespace devserver {

/// What roles count in an event that runs in rounds and ranks them as each round ends (the flower boards' roses, the
/// New Year beast's damage): each role keeps its counts of the round that runs and of the round before, which stay
/// until it counts in the round after the next, by when the round's end has been settled (`EventEnds` settles the
/// round that ended last). A round is known by its start.
class RoundCounts {
public:
    /// The counts' `names`, kept with the role under `key`: "flowers" and "charm" are "flowers.charm".
    RoundCounts(std::string key, std::vector<std::string> names) : key_(std::move(key)), names_(std::move(names)) {}

    /// The role's count in the round of that start; 0 for a round older than the one before its last.
    int64_t in(const Player& player, const std::string& name, int64_t round) const {
        if (valueOr(player.counters, key_ + ROUND) == round) return valueOr(player.counters, key_ + "." + name);
        if (valueOr(player.counters, key_ + ROUND_BEFORE) == round)
            return valueOr(player.counters, key_ + "." + name + BEFORE);
        return 0;
    }

    /// The count to add to in the round of that start, the one that runs: the counts of an earlier round move aside.
    int64_t& counting(Player& player, const std::string& name, int64_t round) const {
        int64_t& counted = player.counters[key_ + ROUND];
        if (counted != round) {
            player.counters[key_ + ROUND_BEFORE] = std::exchange(counted, round);
            for (const std::string& each : names_) {
                const std::string count = key_ + "." + each;
                player.counters[count + BEFORE] = std::exchange(player.counters[count], 0);
            }
        }
        return player.counters[key_ + "." + name];
    }

private:
    static constexpr const char* ROUND = ".round";
    static constexpr const char* ROUND_BEFORE = ".round.before";
    static constexpr const char* BEFORE = ".before";

    std::string key_;
    std::vector<std::string> names_;
};

}  // namespace devserver
