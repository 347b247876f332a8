#pragma once

#include "config/CellValues.h"
#include "config/InstanceMaps.h"

/// The rules of the treasure maps: open maps whose monsters drop equipment, each behind a condition of its own.
namespace TreasureMapModel {

/// The highest that the role's grade opens, or else the lowest; 0 when the table has none.
int64_t chooseVoidSeaMap();
std::vector<config::Item> mainRewardsOf(int64_t mapId);

// A map without a row asks for nothing.
int64_t superVipNeeded(int64_t mapId);
int64_t gradeNeeded(int64_t mapId);
config::Item costOf(int64_t mapId);

}  // namespace TreasureMapModel
