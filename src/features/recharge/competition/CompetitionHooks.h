#pragma once

#include <cstdint>

#include "base/Signal.h"
#include "runtime/Hook.h"

/// What the comparison tabs of the recharge competitions ask of the growth lines: the tier that the player has reached
/// in each. The growth features fill these in their `init`; until then a tier reads 0.
struct CompetitionHooks : HooksOf<CompetitionHooks> {
    /// The divine artifact's tier.
    HOOK(getJieWeiLevel, int64_t());
    /// The war pet's level; 0 without a war pet.
    HOOK(getGodOfWarLevel, int64_t());
    /// The gu curse's tier.
    HOOK(getGuzhouJie, int64_t());
    /// To be emitted when one of the tiers changes.
    Signal<> tiersChanged;
};

inline CompetitionHooks& competitionHooks() {
    return CompetitionHooks::getInstance();
}
