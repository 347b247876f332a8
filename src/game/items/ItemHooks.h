#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Singleton.h"

class GoodsModel;

/// How far a wear position has been strengthened and sublimated.
struct SlotLevels {
    int64_t reinforce_lv = 0;
    int64_t shenghua_lv = 0;
};

/// What items need to know of the features that improve them. An unfilled one answers "nothing".
struct ItemHooks : Singleton<ItemHooks> {
    /// The forge's levels at the position of that kind, of the player or of the role being looked at.
    std::function<SlotLevels(int64_t kind, bool ofOtherRole)> slotLevels;
    /// The deification level of the worn set at the position of that kind.
    std::function<int64_t(int64_t kind, bool ofOtherRole)> deifyLevel;
    std::function<bool(int64_t kind, int64_t level)> hasSuitBuff;
    /// The name of an item's alchemy specialisation.
    std::function<std::string(const GoodsModel&)> specializationDesc;
    /// While it is true, arriving goods are neither used nor offered: that would give the prize away.
    std::function<bool()> isFortuneDishSpinning;
};
