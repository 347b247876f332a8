/*
 * Shuts the cells round the other camp's gate on one particular map and opens them again, in both
 * path searches alike, since SceneView::findWay falls back from one to the other.
 */
#include "config/InstanceMaps.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/MyPlayer.h"
#include "platform/MCAstar.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross_familylol_path.h"

namespace {

/// The cells round the gate of the camp that is not the own one, on the championship's battle map.
std::vector<Cell> enemyGateOf(int64_t mapId) {
    std::vector<Cell> cells;
    if (mapId != CROSS_CONFLICT_MAP_ID) return cells;
    const int64_t own = ElementsManager::getMyPlayer().mdata.battle_team;
    for (const auto& row : gameconfig::cross_familylol_path()) {
        if (row.camp() == own) continue;
        for (const auto& point : row.door_paths()) cells.push_back(toCell(point.x, point.y));
    }
    return cells;
}

}  // namespace

void SceneView::hook_map(int64_t mapId, bool opened) {
    const auto setWalkable = [this](bool walkable) {
        for (Cell cell : closedGates_) {
            MCAstar::getInstance().setWalkable(cell, walkable);
            terrain_->setWalkable(cell, walkable);
        }
    };
    // Cells shut by an earlier call are opened before the list is replaced, so none is forgotten
    // while shut. With `opened` true this is all that happens.
    setWalkable(true);
    closedGates_.clear();
    if (opened || mapId != gameGlobal().map.mapId) return;
    closedGates_ = enemyGateOf(mapId);
    setWalkable(false);
}
