#pragma once

#include "base/Containers.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross1V1.h"

namespace GameUtil {

/// Whether the player stands on one of the maps of the cross-server one-against-one contest.
inline bool inKuaFu1V1Map() {
    return std::ranges::any_of(gameconfig::cross1V1(), [](const auto& row) {
        return isOneOf(gameGlobal().map.mapId, {row.waitMapID(), row.primaryPkMapID(), row.promotePkMapID()});
    });
}

}  // namespace GameUtil
