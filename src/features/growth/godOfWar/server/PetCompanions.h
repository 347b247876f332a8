#pragma once

#include <cstdint>
#include <map>

#include "base/Lifetime.h"
#include "devserver/domains/MapCopy.h"

namespace devserver {

class Maps;

/// The summoned pets as the roles around see them: a monster of the form's figure and the pet's own life that serves
/// its role, stands beside it, keeps up with it and comes along to another map, on the maps where pets may go. It goes
/// when the pet rests or merges with its role.
class PetCompanions {
public:
    explicit PetCompanions(Maps& maps) : maps_(maps) {}

    /// Beside the role, in place of the figure that it has there; one that stands there with that figure already
    /// stays where it is and takes the new life.
    void show(Player& player, int64_t figureTypeId, int64_t life);
    void hide(const Player& player);
    /// After the role has walked: a step after it, or a jump to its side when it has been left far behind.
    void follow(Player& player);

    /// The pet's monster beside the role; 0 when it has none.
    int64_t monsterOf(const Player& player) const;

private:
    struct Companion {
        Handle<MapCopy> copy;
        int64_t monsterId = 0;
        int64_t figure = 0;
        int64_t life = 0;
    };

    /// Puts the pet beside the role afresh.
    void place(Player& player, int64_t figureTypeId, int64_t life);

    Maps& maps_;
    /// By the id of the role.
    std::map<int64_t, Companion> companions_;
};

}  // namespace devserver
