#pragma once

#include "tables/monsterVO.h"

/// What the monsters' table says of a monster beyond its cells.
namespace gameconfig {

/// The lowest `displayColor` of a boss: a monster whose name has this colour or a higher one is a boss.
inline constexpr int64_t BOSS_NAME_COLOR = 4;

/// Whether a monster of that type is a boss, which the colour of its name says.
inline bool isBoss(const monsterVORow& type) {
    return type.displayColor() >= BOSS_NAME_COLOR;
}

}  // namespace gameconfig
