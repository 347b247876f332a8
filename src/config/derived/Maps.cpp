/*
 * Builds the world map lists, the portal and exit lookups, the forced looks and the patrol routes.
 * Portals are split by one predicate and its negation, so each falls on exactly one side, parent
 * or child.
 */
#include "config/derived/Maps.h"

#include "config/Builders.h"
#include "tables/cfg_map_auto_hit.h"

namespace gameconfig {
namespace {

// Any value other than 1 counts as leading to a child.
bool leadsToParent(mapTransferVORow portal) {
    return portal.parOrChild() == 1;
}

}  // namespace

DERIVED_TABLE(worldMapArea) {
    return sortedBy(world_map_area(), &world_map_areaRow::sort_id);
}

DERIVED_TABLE(worldMapTable) {
    return sortedBy(worldMapList(), &worldMapListRow::index);
}

DERIVED_TABLE(mapTransferVO2) {
    return groupBy(mapTransferVO(), &mapTransferVORow::mapId);
}

// A map may have several portals to its parent; indexByFirst keeps the earliest in table order.
DERIVED_TABLE(transferParMap) {
    return indexByFirst(rowsWhere(mapTransferVO(), leadsToParent), &mapTransferVORow::mapId);
}

DERIVED_TABLE(transferChildMap) {
    return indexByFirst(rowsWhere(mapTransferVO(), std::not_fn(leadsToParent)), &mapTransferVORow::mapId);
}

DERIVED_TABLE(mapTransferByMap) {
    return groupBy(mapTransfer(), &mapTransferRow::mapid);
}

DERIVED_TABLE(transferStoneConfig) {
    return groupBy(newcomerRoll(), &newcomerRollRow::mapTypeID);
}

// All four fields must match for a look to be found; mapfixskinMap answers more cheaply whether a
// map has any.
DERIVED_TABLE(mapfixskin) {
    return indexBy(mapFixSkin(), [](auto row) {
        return FixSkinKey{row.mapid(), row.category(), row.sex(), row.battle_team()};
    });
}

DERIVED_TABLE(mapfixskinMap) {
    return setOf(mapFixSkin(), &mapFixSkinRow::mapid);
}

DERIVED_TABLE(cfg_map_auto_hit2) {
    config::Index<int64_t, AutoHitRoutes> byMap;
    for (auto row : cfg_map_auto_hit()) {
        AutoHitRoutes routes{.loop = row.loop(), .pos_list = {}};
        // Bounds the reads to existing columns and always takes at least one route: with 4
        // columns, a `loop` of 0 reads pos(1) and one of 9 reads pos(1) to pos(4). The stored
        // `loop` stays unclamped, so it can differ from the size of `pos_list`.
        const int64_t count = std::clamp<int64_t>(row.loop(), 1, row.posColumns);
        for (int64_t number = 1; number <= count; ++number) routes.pos_list.push_back(row.pos(number));
        byMap.put(row.mapId(), std::move(routes));
    }
    return byMap;
}

}  // namespace gameconfig
