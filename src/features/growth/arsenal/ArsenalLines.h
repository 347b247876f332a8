#pragma once

#include <optional>
#include <string>

#include "tables/equip_fursuit_fight.h"

class BaseLayer;

/// What the two piece tabs share: the five attribute lines of a level row for the player's class, and the piece grid.
namespace arsenal {

constexpr int ATTR_LINES = 5;
constexpr int GRID_COLUMNS = 4;

/// The layout name of line `n` (from 1) of a box.
std::string lineName(std::string_view box, int n);
/// Writes "攻击：+201" and the others into the box's lines; with no row, or where `hideZero` meets a 0, the line is
/// empty.
void showLines(BaseLayer& view, std::string_view box, const std::optional<gameconfig::equip_fursuit_fightRow>& row,
               bool hideZero = false);

}  // namespace arsenal
