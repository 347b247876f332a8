#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Singleton.h"
#include "runtime/Hook.h"

class GoodsModel;

/// How far a wear position has been strengthened and sublimated.
struct SlotLevels {
    int64_t reinforce_lv = 0;
    int64_t shenghua_lv = 0;
};

/// Those of the position at which a piece is worn, whoever wears it; 0 for one that is not worn.
SlotLevels slotLevelsOf(const GoodsModel& goods);

/// What items need to know of the features that improve them. An unfilled one answers "nothing".
struct ItemHooks : HooksOf<ItemHooks> {
    /// The forge's levels at the position of that kind, of the player or of the role being looked at.
    HOOK(slotLevels, SlotLevels(int64_t kind, bool ofOtherRole));
    /// The soul-artifact panel is on its share tab.
    HOOK(isSharingHorcrux, bool());
    /// The player has still to be shown how to put a soul artifact on, and could do so now.
    HOOK(isHorcruxWearGuideDue, bool());
    /// The name of an item's alchemy specialisation.
    HOOK(specializationDesc, std::string(const GoodsModel&));
    /// While it is true, arriving goods are neither used nor offered: that would give the prize away.
    HOOK(isFortuneDishSpinning, bool());
};
