#pragma once

#include <cstdint>

// The maps that have rules of their own.

inline constexpr int64_t VALLEY_DEFENCE_MAP_ID = 52102;
inline constexpr int64_t TOWER_DEFENCE_MAP_ID = 52103;
inline constexpr int64_t WAVES_MAP_ID = 64001;
inline constexpr int64_t SECRET_REALM_MAP_ID = 65001;
inline constexpr int64_t BATTLE_OF_HONOR_MAP_ID = 66001;
inline constexpr int64_t ANCIENT_BATTLEFIELD_MAP_ID = 900001;

inline constexpr int64_t CROSS_BOSS_COPY_MAP_ID = 10533;
inline constexpr int64_t CROSS_3V3_MAP_ID = 11001;
inline constexpr int64_t CROSS_CHEST_MAP_ID = 12004;
inline constexpr int64_t CROSS_BOSS_COPY_MAP_ID_2 = 12005;
inline constexpr int64_t CROSS_ESCORT_MAP_ID = 12006;
inline constexpr int64_t CROSS_TOWER_FIRST_MAP_ID = 60811;
inline constexpr int64_t CROSS_TOWER_TOP_MAP_ID = 60830;
inline constexpr int64_t CROSS_TEMPLE_BOSS_MAP_ID = 300008;
inline constexpr int64_t DEVIL_ISLAND_MAP_ID = 400020;
inline constexpr int64_t DEVIL_ISLAND_FIELD_MAP_ID = 400021;
inline constexpr int64_t DEVIL_ABYSS_MAP_ID = 400022;
inline constexpr int64_t THUNDER_LAND_MAP_ID = 400024;

// The NPCs who run the boss events.

inline constexpr int64_t GUILD_BOSS_NPC_ID = 10000227;
inline constexpr int64_t WORLD_BOSS_NPC_ID = 10000307;
