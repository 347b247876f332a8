#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/GoodsModel.h"
#include "game/items/ItemConstant.h"
#include "proto/children.pb.h"
#include "tables/children_equip_lv.h"

/// The rules of a child's equipment: its kinds and their energy, its stars, and whether it rises a level, a grade or
/// not at all.
namespace ChildrenEquipRules {

/// Turns an item at its top level into the next grade.
inline constexpr int64_t FORGING_STONE = ItemId::FORGING_STONE;

/// "武器", "衣服" or "首饰"; empty for another kind.
std::string kindWord(int64_t itemType);
/// The energy of the kind in the list; 0 without an entry.
int64_t energyOf(const std::vector<moxproto::p_children_equip_exp>& list, int64_t itemType);

/// The pictures of the stars of a level: min(top level, 8) stars filling one tier after another.
std::vector<std::string> starPictures(int64_t level, int64_t levelMax);

enum class Step { LevelUp, GradeUp, Top };
Step stepOf(int64_t level, const gameconfig::children_equip_lvRow& row);
/// The energy that raises an item from `level` to the next; 0 past the list.
int64_t energyToRaise(const gameconfig::children_equip_lvRow& row, int64_t level);
/// The combat power of the piece at the level: the item's own and the level's.
int64_t powerAt(int64_t typeId, int64_t level);

}  // namespace ChildrenEquipRules
