/*
 * Spreads each boss zone over the maps it lists, and indexes or groups the other boss tables by
 * their keys. The floor counts are read from the finished map index, so they follow whatever zone
 * that index holds for a map; the remaining tables start from raw rows.
 */
#include "config/derived/Bosses.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(all_boss_info2) {
    config::Index<int64_t, all_boss_infoRow> zones;
    for (auto zone : all_boss_info()) {
        // A zone with maps 11, 12 and 13 is filed three times, once under each. A map can hold
        // only one zone here, so zones must not share maps.
        for (const int64_t map : zone.group_map()) zones.put(map, zone);
    }
    return zones;
}

DERIVED_TABLE(all_boss_info3) {
    config::Index<int64_t, int64_t> floorCounts;
    // Each map gets the length of its zone's whole list: with maps 11, 12 and 13, all three keys
    // give 3.
    for (const auto& [map, zone] : all_boss_info2()) floorCounts.put(map, std::ssize(zone.group_map()));
    return floorCounts;
}

DERIVED_TABLE(all_boss_info4) {
    config::Groups<int64_t, BossMap> floors;
    for (auto zone : all_boss_info()) {
        // The lowest map id counts as the first floor, whatever order the zone lists them in: 12,
        // 10, 11 become 10, 11, 12. A zone without maps gets no group, since the slot is only made
        // inside this loop.
        for (const int64_t map : config::sortedBy(zone.group_map(), std::identity{})) {
            floors.slot(zone.id()).push_back({.map_id = map, .skip = zone.skip()});
        }
    }
    return floors;
}

DERIVED_TABLE(bossInfo2) {
    return indexBy(bossInfo(), &bossInfoRow::bossId);
}

DERIVED_TABLE(worldBossByMapId) {
    return indexBy(worldBoss(), &worldBossRow::map_id);
}

DERIVED_TABLE(zhuansheng_bossByMap) {
    return indexBy(zhuansheng_boss(), &zhuansheng_bossRow::map);
}

DERIVED_TABLE(hallOfFameVO2) {
    return indexBy(hallOfFameVO(), &hallOfFameVORow::arrayOrder);
}

DERIVED_TABLE(bossScoreExchange2) {
    return sortedBy(bossScoreExchange(), &bossScoreExchangeRow::roleLevel);
}

DERIVED_TABLE(chuangshiboss_type2) {
    return indexBy(chuangshiboss_type(), &chuangshiboss_typeRow::kind);
}

DERIVED_TABLE(chuangshiboss_type3) {
    // Sorting has to come before grouping, because the rows of a group keep the order in which
    // they arrive.
    return groupBy(sortedBy(chuangshiboss_type(), &chuangshiboss_typeRow::index_id), &chuangshiboss_typeRow::kind_type);
}

DERIVED_TABLE(chuangshiboss_monster2) {
    return indexBy(chuangshiboss_monster(), &chuangshiboss_monsterRow::chuangshiboss_id);
}

DERIVED_TABLE(chuangshiboss_monster3) {
    const auto spawns = sortedBy(chuangshiboss_monster(), &chuangshiboss_monsterRow::chuangshiboss_id);
    return groupBy(spawns, &chuangshiboss_monsterRow::kind);
}

}  // namespace gameconfig
