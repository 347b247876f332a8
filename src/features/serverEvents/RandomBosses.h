#pragma once

#include <cstddef>
#include <limits>
#include <memory>

#include "game/util/Rewards.h"
#include "tables/random_boss.h"

class Node;

/// How a page of the server events shows the random bosses of a row of `random_boss`.
struct RandomBossLook {
    /// From one boss's foot to the next one's.
    float step = 0;
    size_t mostBosses = std::numeric_limits<size_t>::max();
    float dropScale = 1;
};

/// The row's bosses side by side, facing the player.
std::unique_ptr<Node> newRandomBosses(const gameconfig::random_bossRow& row, const RandomBossLook& look);
/// The first four of what they drop, in a strip without counts.
std::unique_ptr<Node> newRandomBossDrops(const gameconfig::random_bossRow& row, const RandomBossLook& look);
/// Those four, as the strip shows them.
ItemList randomBossDrops(const gameconfig::random_bossRow& row);
