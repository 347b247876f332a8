#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "devserver/domains/Maps.h"

namespace devserver {

/// What a domain places on a map's shared copy for a while (an activity's window, a server day), such as the bosses
/// that wait there to be fought: it is kept placed (`Maps::keepPlaced`), so that a copy that closes and opens again
/// within the while has it again as it stood, with its cell, id and hit points, and what was killed stays away. A copy
/// that opens in another while has what was left of the last taken off, to be placed anew.
class PlacedFor {
public:
    /// Whether the copy opens in another while than the one whose things were placed last, which are then taken off:
    /// the caller places the new while's things (`keep`).
    bool opensAnew(Maps& maps, const MapCopy& copy, int64_t whileId) {
        if (whileId_ == whileId) return false;
        for (const int64_t id : std::exchange(ids_, {})) maps.removePlaced(copy.mapId, id);
        whileId_ = whileId;
        return true;
    }
    void keep(Maps& maps, MapCopy& copy, int64_t monsterId) {
        maps.keepPlaced(copy, monsterId);
        ids_.push_back(monsterId);
    }

private:
    std::optional<int64_t> whileId_;
    std::vector<int64_t> ids_;
};

}  // namespace devserver
