#pragma once

#include <cstdint>

#include "devserver/core/Player.h"

namespace devserver {

/// The levels of a role's ten equipment slots summed, as the lines that ask for a total weigh them.
struct SlotLevels {
    int64_t reinforce = 0;  ///< strengthening
    int64_t shenghua = 0;   ///< sublimation
};
SlotLevels slotLevels(Player& player);

}  // namespace devserver
