#pragma once

#include <string>

#include "devserver/core/Player.h"

namespace devserver {

/// Whether goods that a domain holds aside by their type alone, such as a gem in a hole or a stone on a piece, were
/// bound, saved with the role under a key of the domain's: they go back to the bag as they came, for a bound one
/// must not come back free to trade.
namespace heldAside {

inline bool isBound(const Player& player, const std::string& key) {
    const auto found = player.counters.find(key);
    return found != player.counters.end() && found->second > 0;
}

/// Notes the goods now held under the key; a free one leaves no note.
inline void hold(Player& player, const std::string& key, bool bound) {
    if (bound) {
        player.counters[key] = 1;
    } else {
        player.counters.erase(key);
    }
}

}  // namespace heldAside

}  // namespace devserver
