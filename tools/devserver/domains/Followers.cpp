#include "devserver/domains/Followers.h"

#include <algorithm>

#include "base/Containers.h"
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Occupancy.h"

namespace devserver {
namespace {

constexpr Cell BESIDE[] = {{-2, 0}, {2, 0}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

}  // namespace

Cell Followers::beside(const MapCopy& copy, Cell role) {
    return beside(copy.occupancy(), copy, role);
}

Cell Followers::beside(const Occupancy& cells, const MapCopy& copy, Cell role) {
    // Apart from every other figure and clear of the NPCs' figures and names while such a cell is free.
    const auto clear = [&cells](Cell cell) { return !cells.crowdsAnNpc(cell); };
    const auto apart = [&cells, &clear](Cell cell) { return cells.isApart(cell) && clear(cell); };
    const auto free = [&cells, &clear](Cell cell) { return cells.isFree(cell) && clear(cell); };
    const auto any = [&cells](Cell cell) { return cells.isFree(cell); };
    for (const auto& fits : {Occupancy::Fits(apart), Occupancy::Fits(free), Occupancy::Fits(any)}) {
        for (const Cell offset : BESIDE) {
            if (const Cell cell{role.x + offset.x, role.y + offset.y}; fits(cell)) return cell;
        }
        if (const auto cell = cells.nearestFree(role, LEFT_BEHIND, fits)) return *cell;
    }
    return copy.grid.nearestWalkable(role).value_or(role);
}

moxproto::p_map_monster* Followers::place(Player& player, int64_t typeId, std::optional<Cell> cell,
                                          const std::function<void(moxproto::p_map_monster&)>& adjust, SeenBy seenBy) {
    remove(player);
    MapCopy* copy = maps_.copyOf(player);
    if (!copy) return nullptr;
    const Cell at = cell ? copy->nearestFreeCell(*cell) : beside(*copy, maps_.cellOf(player));
    auto& monster = copy->addMonster(typeId, at, adjust, std::move(seenBy));
    entries_[player.id] = {.copy = *copy, .monsterId = monster.monsterid()};
    return &monster;
}

void Followers::remove(const Player& player) {
    const auto found = entries_.find(player.id);
    if (found == entries_.end()) return;
    if (MapCopy* copy = found->second.copy.get()) copy->removeMonster(found->second.monsterId);
    entries_.erase(found);
}

moxproto::p_map_monster* Followers::find(int64_t roleId, MapCopy** copy) const {
    const Entry* entry = findIn(entries_, roleId);
    MapCopy* map = entry ? entry->copy.get() : nullptr;
    if (copy) *copy = map;
    return map ? findIn(map->monsters, entry->monsterId) : nullptr;
}

moxproto::p_map_monster* Followers::find(const Player& player, MapCopy** copy) const {
    return find(player.id, copy);
}

int64_t Followers::monsterIdOf(int64_t roleId) const {
    const Entry* entry = findIn(entries_, roleId);
    return entry && entry->copy ? entry->monsterId : 0;
}

Followers::Followed Followers::follow(Player& player) {
    MapCopy* copy = nullptr;
    auto* monster = find(player, &copy);
    if (!monster) return Followed::NONE;
    const Cell role = maps_.cellOf(player), here = cellOf(monster->pos());
    const int distance = getGridDistance(here, role);
    if (distance > LEFT_BEHIND) return Followed::LEFT_BEHIND;
    // Close, but not so close that their figures or names would lie over each other (`standsTooClose`), as where the
    // role has come onto its cell.
    const Stature stature = copy->statureOfMonster(monster->monsterid());
    if (distance <= KEEPS_CLOSE && distance > 0 && !standsTooClose(here, stature, role, Maps::statureOf(player)))
        return Followed::STAYS;
    // After the role, to its side where it comes from, two cells aside so that it hides neither the role nor its name;
    // off the role's cell when the role has stepped onto it.
    const int side = here.x > role.x ? 1 : -1, upOrDown = (here.y > role.y) - (here.y < role.y);
    const Cell aside{role.x + 2 * side, role.y + upOrDown};
    Occupancy cells = copy->occupancy();
    cells.release(here, stature);
    const Cell to = cells.isApart(aside, {}, stature) && !cells.crowdsAnNpc(aside) ? aside : beside(cells, *copy, role);
    // At the pace of the role, which it keeps up with: a step's time for each cell it crosses.
    copy->walkMonster(*monster, to, STEP_MILLISECONDS * std::max(1, getGridDistance(here, to)));
    return Followed::WALKS;
}

void Followers::keepUp(const Owner& owner, std::function<void(Player&)> placeFor) {
    // Both placings call it: the one on entering a map takes a copy, the one for a follower left behind the original.
    maps_.entered.connect(owner, [placeFor](Player& player, MapCopy&) { placeFor(player); });
    maps_.left.connect(owner, [this](Player& player, MapCopy&) { remove(player); });
    maps_.walked.connect(owner, [this, placeFor = std::move(placeFor)](Player& player) {
        if (follow(player) == Followed::LEFT_BEHIND) placeFor(player);
    });
}

}  // namespace devserver
