#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/items/GoodsModel.h"
#include "game/items/SuitModel.h"
#include "game/widgets/goods/AttrLines.h"
#include "tables/cfg_slot_stone.h"

/// The rules of the gems in the holes of the wear positions: which hole is open, what the one-key inlay puts where,
/// and what a position's gems add up to. A gem's type is 28600000 + kind × 100 + level.
namespace SlotGemRules {

inline constexpr int64_t GEM_TYPE_BASE = 28600000;

int64_t kindOf(int64_t typeId);
int64_t levelOf(int64_t typeId);

/// What a hole asks of the role; none for a hole that the position's row does not open at all.
struct HoleNeed {
    int64_t grade = 0;     ///< rebirth tier
    int64_t superVip = 0;  ///< super VIP level
};
std::optional<HoleNeed> holeNeed(const gameconfig::cfg_slot_stoneRow& row, int hole);

struct RoleStanding {
    int64_t grade = 0;
    int64_t superVip = 0;
    int category = 1;
};
RoleStanding myStanding();
bool isHoleOpen(const gameconfig::cfg_slot_stoneRow& row, int hole, const RoleStanding& role);

/// The kinds in the order in which the one-key inlay fills empty holes, for the role's class.
std::vector<int64_t> priorityOf(int category);

/// For each hole that takes a gem, the bag's gem to put there: an empty open hole takes the best gem of the next
/// kind in the class's order that the position lacks, a filled one the best gem of its own kind when that is
/// stronger. `bagGems` in bag order; empty models are skipped.
std::map<int, GoodsPtr> oneKeyPlan(const gameconfig::cfg_slot_stoneRow& row, const SuitModel::Stones& stones,
                                   const GoodsList& bagGems, const RoleStanding& role);

/// The summed attributes of the gems, in the order of the gem attributes; those above 0 only.
std::vector<AttrLine> attrSum(const SuitModel::Stones& stones);

}  // namespace SlotGemRules
