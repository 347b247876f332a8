/*
 * Answers what a treasure map asks of a role and what it offers, by looking up table rows by map
 * id. Nothing is kept between calls, so a change of grade counts from the next call on.
 */
#include "features/instances/treasureMaps/TreasureMapModel.h"

#include "features/instances/dungeon/DungeonModel.h"
#include "game/role/RoleModel.h"
#include "tables/mapServerVO.h"

namespace TreasureMapModel {

int64_t chooseVoidSeaMap() {
    int64_t chosen = 0;
    for (const auto& map : DungeonModel::getXuKongHaiYuVO()) {
        // The first row is taken whatever the grade, and later rows that the grade opens replace
        // it. The result is the highest map only while the table lists them by rising grade.
        if (chosen == 0 || myRole().grade() >= gradeNeeded(map.mapId())) chosen = map.mapId();
    }
    return chosen;
}

std::vector<config::Item> mainRewardsOf(int64_t mapId) {
    std::vector<config::Item> items;
    if (const auto* map = gameconfig::dabaoFbVO2().find(mapId)) {
        for (const int64_t typeId : map->desc()) items.push_back({typeId, 1});
    }
    return items;
}

int64_t superVipNeeded(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map ? map->enter_super_vip_level() : 0;
}

int64_t gradeNeeded(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map ? map->enter_reincarnation() : 0;
}

config::Item costOf(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map ? map->enter_cost() : config::Item{};
}

}  // namespace TreasureMapModel
