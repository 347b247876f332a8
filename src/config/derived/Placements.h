#pragma once

#include "base/Geometry.h"
#include "config/Index.h"
#include "tables/elementpos.h"
#include "tables/guaji_caiji.h"
#include "tables/mapElementPosInfo.h"

/// What stands on the maps.
namespace gameconfig {

// The values of `elementpos.type`.
inline constexpr int64_t PLACEMENT_NPC = 4;
inline constexpr int64_t PLACEMENT_MONSTER = 5;  ///< collectables too

struct PlacementKey {
    int64_t kind = 0;
    int64_t mapId = 0;
    int64_t id = 0;

    auto operator<=>(const PlacementKey&) const = default;
};

Cell cellOf(elementposRow placement);

/// Where an NPC or a monster type stands on a map; of several placements, the last.
const config::Index<PlacementKey, elementposRow>& elementpos3();
/// Under PLACEMENT_NPC, its only key, the NPCs of all maps.
const config::Groups<int64_t, elementposRow>& elementpos2();
/// By map id, its NPCs.
const config::Groups<int64_t, elementposRow>& elementmapallnpc();
/// By map id, the NPCs that the map panel shows.
const config::Groups<int64_t, elementposRow>& elementmapnpc();
/// By map id and cell, the NPC that stands there.
const config::NestedIndex<int64_t, Cell, elementposRow>& elementmapkeynpc();
/// By map id, its placements of the monsters and collectables that have a `monsterVO` row.
const config::Groups<int64_t, elementposRow>& elementmapmonster();

/// By map id, the named markers of the map panel.
const config::Groups<int64_t, mapElementPosInfoRow>& mapElementPosInfoByMap();

/// The collectable types that idle gathering takes.
const std::set<int64_t>& guaji_caiji_target();

}  // namespace gameconfig
