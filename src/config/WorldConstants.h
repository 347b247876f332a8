#pragma once

#include <cstdint>

// The values of the world tables' coded columns.

inline constexpr int64_t MAIN_CITY_MAP_ID = 100002;
/// The wedding palace, where engaged couples marry.
inline constexpr int64_t WEDDING_MAP_ID = 68001;

/// `mapServerVO.is_copy`. Anything above MAP_KIND_FIELD is like an instance.
enum MapKind : int64_t {
    MAP_KIND_FIELD = 0,
    MAP_KIND_INSTANCE = 1,
    MAP_KIND_CROSS_SERVER = 2,
    MAP_KIND_SHARED_INSTANCE = 4,
    MAP_KIND_REALM = 6,
};

/// `monsterVO.type`.
enum MonsterClass : int64_t {
    MONSTER_CLASS_ORDINARY = 1,  ///< bosses too
    MONSTER_CLASS_COLLECTABLE = 9,
    MONSTER_CLASS_GOD_OF_WAR = 10,
    MONSTER_CLASS_FAKE_PLAYER = 11,
    MONSTER_CLASS_CHILD = 16,
    MONSTER_CLASS_SPIRIT = 18,
};
