#pragma once

#include "config/Index.h"
#include "tables/mapFixSkin.h"
#include "tables/mapTransfer.h"
#include "tables/mapTransferVO.h"
#include "tables/newcomerRoll.h"
#include "tables/worldMapList.h"
#include "tables/world_map_area.h"

/// The world map, the ways between maps, and what single maps ask of the roles on them.
namespace gameconfig {

/// The entries of the world-map list, in their order.
const std::vector<world_map_areaRow>& worldMapArea();
const std::vector<worldMapListRow>& worldMapTable();

/// By map id, its portals.
const config::Groups<int64_t, mapTransferVORow>& mapTransferVO2();
/// By map id, its first portal towards the parent map.
const config::Index<int64_t, mapTransferVORow>& transferParMap();
/// By map id, its first portal towards a child map.
const config::Index<int64_t, mapTransferVORow>& transferChildMap();
/// By map id, its exits with the cell where each of them arrives.
const config::Groups<int64_t, mapTransferRow>& mapTransferByMap();
/// By `mapTypeID`, the destinations of the transfer stone.
const config::Groups<int64_t, newcomerRollRow>& transferStoneConfig();

struct FixSkinKey {
    int64_t mapId = 0;
    int64_t category = 0;
    int64_t sex = 0;
    int64_t battleTeam = 0;

    auto operator<=>(const FixSkinKey&) const = default;
};

/// The look that a map forces on a role.
const config::Index<FixSkinKey, mapFixSkinRow>& mapfixskin();
/// The maps that force looks.
const std::set<int64_t>& mapfixskinMap();

struct AutoHitRoutes {
    int64_t loop = 0;
    std::vector<std::vector<config::GridPoint>> pos_list;
};

/// By map id, the routes that automatic fighting patrols.
const config::Index<int64_t, AutoHitRoutes>& cfg_map_auto_hit2();

}  // namespace gameconfig
