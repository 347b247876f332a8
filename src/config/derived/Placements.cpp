/*
 * Arranges the rows of what stands on the maps by key, map or cell. The NPC and monster lists
 * start from placementsOf, which narrows the rows to one kind, and some then check each
 * placement's id against the NPC or monster table.
 */
#include "config/derived/Placements.h"

#include "config/Builders.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"

namespace gameconfig {
namespace {

std::vector<elementposRow> placementsOf(int64_t kind) {
    return rowsWhere(elementpos(), [kind](auto row) { return row.type() == kind; });
}

}  // namespace

Cell cellOf(elementposRow placement) {
    return {static_cast<int>(placement.tx()), static_cast<int>(placement.ty())};
}

// The kind is part of the key because NPCs and monsters take their ids from separate tables: id 7
// on map 3 can be both {4, 3, 7} and {5, 3, 7}.
DERIVED_TABLE(elementpos3) {
    return indexBy(elementpos(), [](auto row) { return PlacementKey{row.type(), row.mapid(), row.id()}; });
}

DERIVED_TABLE(elementpos2) {
    return groupBy(placementsOf(PLACEMENT_NPC), &elementposRow::type);
}

DERIVED_TABLE(elementmapallnpc) {
    return groupBy(placementsOf(PLACEMENT_NPC), &elementposRow::mapid);
}

DERIVED_TABLE(elementmapnpc) {
    const auto isShown = [](auto placement) {
        // An NPC without an npcBaseVo row is left out as well, since there is no flag to read.
        const auto npc = npcBaseVo().find(placement.id());
        return npc && npc->isShowInSmallMap();
    };
    return groupBy(rowsWhere(placementsOf(PLACEMENT_NPC), isShown), &elementposRow::mapid);
}

DERIVED_TABLE(elementmapkeynpc) {
    return indexBy(placementsOf(PLACEMENT_NPC), &elementposRow::mapid, cellOf);
}

DERIVED_TABLE(elementmapmonster) {
    const auto isKnown = [](auto placement) { return monsterVO().contains(placement.id()); };
    return groupBy(rowsWhere(placementsOf(PLACEMENT_MONSTER), isKnown), &elementposRow::mapid);
}

DERIVED_TABLE(mapElementPosInfoByMap) {
    return groupBy(mapElementPosInfo(), &mapElementPosInfoRow::mapid);
}

DERIVED_TABLE(guaji_caiji_target) {
    return setOf(guaji_caiji(), &guaji_caijiRow::monster);
}

}  // namespace gameconfig
