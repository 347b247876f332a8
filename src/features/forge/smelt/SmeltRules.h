#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/items/GoodsModel.h"

/// The rules of smelting one bag item into another of the same type: what may be chosen, what the next level costs
/// and how likely it is. The choice itself is kept by the forge model, so that the grid and the view share it.
namespace smelt {

/// The level a preview shows for an item of this smelt level: the next one, or the top one at the top.
int64_t previewLevel(int64_t level);
/// Whether an item of this level can be smelted further.
bool canRise(int64_t level);
/// The ingots of the smelt from this level; nothing at the top.
std::optional<int64_t> priceFrom(int64_t level);
/// The word for the chance of a smelt from `targetLevel` that consumes an item of `costLevel`; empty at the top.
std::string chanceWord(int64_t targetLevel, int64_t costLevel);

/// A touch on an item of the grid: changes the forge model's choice and answers nothing, or answers the refusal
/// and changes nothing. An empty place answers nothing and changes nothing; `changed` tells the two apart.
struct PickResult {
    bool changed = false;
    std::string refusal;
};
PickResult pick(const GoodsPtr& goods);

/// Empties the choice of target and consumed item.
void clear();
/// What the smelt button sends, or the refusal that it shows instead.
PickResult smelt();

}  // namespace smelt
