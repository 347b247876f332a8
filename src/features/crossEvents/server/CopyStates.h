#pragma once

#include <map>

#include "base/Lifetime.h"
#include "devserver/domains/MapCopy.h"

namespace devserver {

/// What a contest keeps for each copy of its map; an entry ends with its copy.
template <class State>
class CopyStates {
public:
    /// A fresh one for a copy that has none yet.
    State& of(MapCopy& copy) {
        auto& entry = states_[&copy];
        if (!entry.copy) entry = {copy, State{}};
        return entry.state;
    }
    /// Null for a copy without one.
    State* find(const MapCopy& copy) {
        const auto found = states_.find(&copy);
        return found != states_.end() && found->second.copy ? &found->second.state : nullptr;
    }
    bool empty() const { return states_.empty(); }
    /// Forgets the states of closed copies.
    void prune() {
        std::erase_if(states_, [](const auto& entry) { return !entry.second.copy; });
    }

private:
    struct Entry {
        Handle<MapCopy> copy;
        State state;
    };
    std::map<const MapCopy*, Entry> states_;
};

}  // namespace devserver
