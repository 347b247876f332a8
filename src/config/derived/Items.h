#pragma once

#include "config/CellValues.h"
#include "config/Index.h"
#include "tables/equipRecycleShow.h"
#include "tables/itemVO.h"
#include "tables/suitVO.h"

/// Items, suits and recycling.
namespace gameconfig {

/// Every item.
const std::vector<itemVORow>& shopItem();
/// By `suitId` and `needNum`.
const config::NestedIndex<int64_t, int64_t, suitVORow>& suitConfig();

const config::Groups<int64_t, equipRecycleShowRow>& equipRecycleShowByCareer();
/// The recycle categories of a class; one without rows of its own has those of the first class.
const std::vector<equipRecycleShowRow>& equipRecycleShowFor(int64_t career);
/// The server day from which every category can be recycled.
const int64_t& maxRecyleLimitDay();

/// What each box of the choice table (`box2`) offers to choose from, by the box's item: each filled slot's goods and
/// count, as bound as the box's row says.
const config::Index<int64_t, std::vector<config::Item>>& boxChoices();

}  // namespace gameconfig
