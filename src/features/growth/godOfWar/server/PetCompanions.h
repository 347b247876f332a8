#pragma once

#include <cstdint>
#include <map>

#include "devserver/domains/Followers.h"
#include "devserver/domains/MapCopy.h"
#include "proto/fight.pb.h"

namespace devserver {

class Combat;
class Maps;
class Monsters;

/// What the pet beside its role fights with: the pet's own figures, and its figure's pace.
struct PetFight {
    int64_t life = 0, damage = 0, defence = 0, regeneration = 0, paralysis = 0;
    /// The attack-speed skill's share added to the figure's pace, in 10000.
    int64_t speedRate = 0;
};

/// The summoned pets as the roles around see them: a monster of the form's figure and the pet's own figures that
/// serves its role, stands beside it, keeps up with it and comes along to another map, on the maps where pets may go.
/// It fights what its role sets about, or else what strikes its role, at its figure's pace, and comes back to the
/// role's side when that is dead or gone. It goes when the pet rests or merges with its role, or falls.
class PetCompanions {
public:
    PetCompanions(Maps& maps, Combat& combat, Monsters& monsters)
        : maps_(maps), combat_(combat), monsters_(monsters), followers_(maps) {}

    /// Beside the role, in place of the figure that it has there; one that stands there with that figure already
    /// stays where it is and takes the new figures, with its life whole.
    void show(Player& player, int64_t figureTypeId, const PetFight& fight);
    void hide(const Player& player);
    /// After the role has walked: a step after it, or a jump to its side when it has been left far behind. While it
    /// fights, it keeps to its foe unless the role has left it far behind.
    void follow(Player& player);

    /// The role has set about the target, which the pet then fights too.
    void ownerAttacks(const Player& player, const moxproto::p_actor& target);
    /// A monster has struck the role: the pet turns on it unless it is fighting already.
    void ownerAttackedBy(const Player& player, const moxproto::p_actor& source);
    /// Counts down to each fighting or returning pet's next step or blow, and takes it.
    void tick(double seconds);
    /// Something is under way: a fight, or the walk back.
    bool busy() const;

    /// The pet's monster beside the role; 0 when it has none.
    int64_t monsterOf(const Player& player) const;

private:
    /// What the pet is besides its monster beside the role, which `followers_` keeps.
    struct Companion {
        int64_t figure = 0;
        PetFight fight;
        /// The monster that it fights; 0 for none.
        int64_t foe = 0;
        bool returning = false;
        /// Until it may step or strike again.
        double wait = 0;
    };

    /// Puts the pet beside the role afresh.
    void place(Player& player, int64_t figureTypeId, PetFight fight);
    void enlist(const Player& player, const Companion& companion);
    void engage(const Player& player, const moxproto::p_actor& target, bool insteadOfAnother);
    void act(int64_t roleId, Companion& companion);

    Maps& maps_;
    Combat& combat_;
    Monsters& monsters_;
    Followers followers_;
    /// By the id of the role.
    std::map<int64_t, Companion> companions_;
};

}  // namespace devserver
