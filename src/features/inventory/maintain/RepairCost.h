#pragma once

#include <cstdint>

#include "game/items/GoodsModel.h"

namespace RepairCost {

/// In bound ingots, in whole numbers: the share of durability lost of the item's selling price, rounded up, less the
/// month card's discount. Nothing for an item without durability, which is logged.
int64_t of(const GoodsModel& goods);

}  // namespace RepairCost
