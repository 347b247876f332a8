/*
 * Keeps one companion per role and moves it through following, fighting and returning. The owner's
 * blows and wounds reach engage(), which sets a foe; tick() counts down each busy companion's wait
 * and lets act() take one step or strike one blow. followers_ holds the figure in the map, combat_
 * its fighting numbers, and companions_ the foe and timing, so place() and hide() keep the three
 * in step. Placing a pet afresh replaces its entry in companions_, so no reference to the old
 * entry may be used after it.
 */
#include "features/growth/godOfWar/server/PetCompanions.h"

#include "base/Containers.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// A fight keeps it from the role up to the distance at which it has been left behind.
constexpr int KEEPS_CLOSE = Followers::KEEPS_CLOSE, LEFT_BEHIND = Followers::LEFT_BEHIND;
constexpr int STEP_MILLISECONDS = Followers::STEP_MILLISECONDS;
constexpr double STEP_SECONDS = STEP_MILLISECONDS / 1000.0;

// A map without a row takes no pets.
bool takesPets(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->zhanshen() == 1;
}

/// Seconds between two blows: its figure's, quickened by the attack-speed skill.
double intervalOf(int64_t figure, const PetFight& fight) {
    // A speedRate equal to WHOLE_RATE halves the wait: 2000 milliseconds become 1 second. A
    // negative rate counts as 0, so it can't slow the pet or bring the divisor to zero.
    const int64_t milliseconds = gameconfig::monsterVO().at(figure).attackInterval();
    return static_cast<double>(milliseconds) * WHOLE_RATE / (WHOLE_RATE + std::max<int64_t>(0, fight.speedRate)) /
           1000.0;
}

}  // namespace

// Updates the pet where it stands if it is in the role's present map copy with the same figure;
// otherwise it is placed afresh. It can therefore be called after every change of the record or
// the map.
void PetCompanions::show(Player& player, int64_t figureTypeId, const PetFight& fight) {
    const int64_t life = std::max<int64_t>(fight.life, 1);  // as every monster's most life is
    Companion* companion = findIn(companions_, player.id);
    MapCopy* copy = nullptr;
    auto* pet = companion ? followers_.find(player, &copy) : nullptr;
    if (!pet || copy != maps_.copyOf(player) || companion->figure != figureTypeId)
        return place(player, figureTypeId, fight);
    // Compared before the fight is overwritten. Only a change of life refills the pet: going from
    // 100 to 120 sets it to 120 of 120, while a change of damage alone leaves its wounds.
    const bool sameLife = companion->fight.life == fight.life;
    companion->fight = fight;
    enlist(player, *companion);
    if (sameLife) return;
    pet->set_max_hp(life);
    pet->set_hp(life);
    copy->refreshMonster(*pet);
}

// The figures by value: they may be those of the companion that goes first.
void PetCompanions::place(Player& player, int64_t figureTypeId, PetFight fight) {
    // The old pet goes even if no new one can come, so a role on a map that takes no pets has no
    // entry left.
    hide(player);
    MapCopy* copy = maps_.copyOf(player);
    if (!copy || !takesPets(copy->mapId)) return;
    const int64_t life = std::max<int64_t>(fight.life, 1);
    const auto* monster = followers_.place(player, figureTypeId, {}, [&](moxproto::p_map_monster& pet) {
        pet.set_monster_type(MONSTER_CLASS_GOD_OF_WAR);
        pet.set_roleid(player.id);
        pet.set_owner_name(player.name);
        pet.set_max_hp(life);
        pet.set_hp(life);
    });
    if (!monster) return;
    enlist(player, companions_[player.id] = {.figure = figureTypeId, .fight = fight});
}

void PetCompanions::enlist(const Player& player, const Companion& companion) {
    MapCopy* copy = nullptr;
    if (const auto* pet = followers_.find(player, &copy)) {
        combat_.enlist(*copy, pet->monsterid(),
                       {.owner = player.id,
                        .damage = companion.fight.damage,
                        .defence = companion.fight.defence,
                        .regeneration = companion.fight.regeneration,
                        .paralysis = companion.fight.paralysis});
    }
}

// Does nothing for a role without a companion, so it may be called twice. The monster's id is
// taken from followers_ before the follower is removed, since combat_ needs it for the dismissal.
void PetCompanions::hide(const Player& player) {
    const auto found = companions_.find(player.id);
    if (found == companions_.end()) return;
    combat_.dismiss(followers_.monsterIdOf(player.id));
    followers_.remove(player);
    companions_.erase(found);
}

void PetCompanions::follow(Player& player) {
    Companion* companion = findIn(companions_, player.id);
    const auto* pet = companion ? followers_.find(player) : nullptr;
    if (!pet) return;
    const int distance = getGridDistance(cellOf(pet->pos()), maps_.cellOf(player));
    // A pet with a foe ignores its role's steps until the foe can no longer be fought or the role
    // is more than LEFT_BEHIND away; then the foe is forgotten.
    if (companion->foe != 0 && monsters_.canBeFought(companion->foe) && distance <= LEFT_BEHIND) return;
    companion->foe = 0;
    if (followers_.follow(player) == Followers::Followed::LEFT_BEHIND)
        place(player, companion->figure, companion->fight);
}

void PetCompanions::ownerAttacks(const Player& player, const moxproto::p_actor& target) {
    engage(player, target, true);
}

void PetCompanions::ownerAttackedBy(const Player& player, const moxproto::p_actor& source) {
    engage(player, source, false);
}

// Accepts only a fightable monster in the pet's own map copy, and not the pet itself. The role's
// own attack switches the pet to the new target, while an attack on the role gives it a foe only
// if it has none that can still be fought.
void PetCompanions::engage(const Player& player, const moxproto::p_actor& target, bool insteadOfAnother) {
    Companion* companion = findIn(companions_, player.id);
    MapCopy* copy = nullptr;
    const auto* pet = companion ? followers_.find(player, &copy) : nullptr;
    if (!pet || target.type() != ACTOR_MONSTER || target.id() == pet->monsterid() ||
        !copy->monsters.contains(target.id()) || !monsters_.canBeFought(target.id()))
        return;
    if (!insteadOfAnother && companion->foe != 0 && monsters_.canBeFought(companion->foe)) return;
    companion->foe = target.id();
    companion->returning = false;
}

bool PetCompanions::busy() const {
    return std::ranges::any_of(companions_, [](const auto& each) { return each.second.foe || each.second.returning; });
}

void PetCompanions::tick(double seconds) {
    // By id, since a pet put beside its role afresh is a new entry.
    std::vector<int64_t> roles;
    for (auto& [roleId, companion] : companions_) {
        // An idle companion's wait stands still, so a new foe doesn't cut short what is left of
        // it.
        if (!companion.foe && !companion.returning) continue;
        companion.wait -= seconds;
        if (companion.wait <= 0) roles.push_back(roleId);
    }
    for (const int64_t roleId : roles) {
        if (Companion* companion = findIn(companions_, roleId)) act(roleId, *companion);
    }
}

void PetCompanions::act(int64_t roleId, Companion& companion) {
    MapCopy* copy = nullptr;
    auto* pet = followers_.find(roleId, &copy);
    Player* player = copy ? valueOr(copy->players, roleId) : nullptr;
    // With its figure or its role gone from the copy, the companion turns idle, or busy() would
    // keep asking for ticks.
    if (!pet || !player) {
        companion.foe = 0;
        companion.returning = false;
        return;
    }
    const Cell here = cellOf(pet->pos()), role = maps_.cellOf(*player);
    const bool fights = companion.foe != 0 && monsters_.canBeFought(companion.foe);
    const auto* foe = fights ? findIn(copy->monsters, companion.foe) : nullptr;
    if (!foe || getGridDistance(here, role) > LEFT_BEHIND) {
        // Back to the role's side, a step at a time.
        companion.foe = 0;
        const int distance = getGridDistance(here, role);
        // It is done once it stands 1 to KEEPS_CLOSE cells away; on the role's own cell, at
        // distance 0, it still has to move off.
        companion.returning = distance == 0 || distance > KEEPS_CLOSE;
        companion.wait = STEP_SECONDS;
        // This may place the pet afresh and erase companion, so its fields are set before the call
        // and not touched after it.
        if (companion.returning) follow(*player);
        return;
    }
    const Cell there = cellOf(foe->pos());
    // At least 1, so a figure whose row gives no range can still strike from the next cell.
    const int64_t range = std::max<int64_t>(1, gameconfig::monsterVO().at(companion.figure).attackRange());
    // Beside the foe, apart from every other figure (its own role too) where there is room for it; else as near as
    // its reach lets it.
    const auto place = copy->occupancy().placeToStrike(there, static_cast<int>(range), here);
    // Given a place, the pet strikes only from that very cell. Without one, reach decides: with
    // range 3 it walks towards a foe 5 cells away and strikes at 3.
    if (place ? *place != here : getGridDistance(here, there) > range) {
        // Round whatever stands in the way: never onto its role, another role, a monster or an NPC.
        const Cell next = copy->occupancy().stepTowards(here, place.value_or(there));
        // Hemmed in, it waits for a way to open.
        if (next != here) copy->walkMonster(*pet, next, STEP_MILLISECONDS);
        companion.wait = STEP_SECONDS;
        return;
    }
    combat_.strikeFor(*copy, *pet, *foe);
    companion.wait = intervalOf(companion.figure, companion.fight);
}

int64_t PetCompanions::monsterOf(const Player& player) const {
    return followers_.monsterIdOf(player.id);
}

}  // namespace devserver
