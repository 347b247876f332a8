#pragma once

#include <cstdint>
#include <string>

/// What a map asks of the role, of the one kind that `npcLevelMap.limit` names.
struct MapRequirement {
    /// False for a kind that asks nothing.
    bool applies = false;
    bool met = true;
    std::string refusal{};

    static MapRequirement of(int64_t limit, int64_t mapId);
};
