#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"
#include "runtime/events/EventArgs.h"

/// The bosses of the server-merge event on one map.
struct MergeBossInfo {
    struct Boss {
        int64_t monster_id = 0;
        int64_t monster_type_id = 0;
        Cell cell;
        int64_t born_time = 0;  ///< when it is reborn, in server seconds; 0 while it lives
    };
    int64_t map_id = 0;
    std::vector<Boss> list;
};
DECLARE_EVENT(HEFU_BOSS_INFO_CHNAGE, MergeBossInfo);

/// A flag that the sides of a cross-server battle fight for.
struct CaptureFlag {
    struct Owner {
        int64_t family_id = 0;
        int64_t battle_team = 0;
        std::string server_name;
        std::string family_name;
    };
    Owner owner;
    Cell pos;
};

/// What the map panel asks of other features, which fill these in their `init`. Call them through `callHook`.
struct MapHooks : HooksOf<MapHooks> {
    /// The flags of the guild war and of the championship final; none unless the role is on that map.
    HOOK(getCrossGVGFlagsData, std::vector<CaptureFlag>());
    HOOK(getCrossFlagsData, std::vector<CaptureFlag>());
    /// Answered by HEFU_BOSS_INFO_CHNAGE.
    HOOK(m_hefu_boss_map_info_tos, void(int64_t mapId));
};

inline MapHooks& mapHooks() {
    return MapHooks::getInstance();
}
