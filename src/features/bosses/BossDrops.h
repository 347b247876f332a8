#pragma once

#include <span>

#include "game/util/Rewards.h"

/// The items that a boss may drop, as its design row lists their type ids, for a drop preview.
namespace BossDrops {

/// Each as bound as its item row says; types that the item table lacks are left out.
ItemList asItemRows(std::span<const int64_t> typeIds);
/// Each bound unless it is equipment.
ItemList boundUnlessEquipment(std::span<const int64_t> typeIds);

}  // namespace BossDrops
