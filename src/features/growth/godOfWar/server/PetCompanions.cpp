#include "features/growth/godOfWar/server/PetCompanions.h"

#include "base/Containers.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "tables/mapServerVO.h"

namespace devserver {
namespace {

/// It waits while it is this close, and is put beside the role again when it is further than that, or on its cell.
constexpr int KEEPS_CLOSE = 2, LEFT_BEHIND = 6;
/// Where it stands when it comes: beside the role, far enough for their names not to overlap, the left first.
constexpr Cell BESIDE[] = {{-2, 0}, {2, 0}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
/// A step at the pace of a role on foot.
constexpr int STEP_MILLISECONDS = 300;

bool takesPets(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->zhanshen() == 1;
}

int towards(int from, int to) {
    return (to > from) - (to < from);
}

Cell besideRole(const MapGrid& grid, Cell role) {
    for (const Cell offset : BESIDE) {
        const Cell cell{role.x + offset.x, role.y + offset.y};
        if (grid.isWalkable(cell)) return cell;
    }
    return role;
}

/// The walkable neighbour that leads to `goal`, the diagonal first; `from` itself when none does.
Cell stepTowards(const MapGrid& grid, Cell from, Cell goal) {
    const int dx = towards(from.x, goal.x), dy = towards(from.y, goal.y);
    for (const Cell next : {Cell{from.x + dx, from.y + dy}, Cell{from.x + dx, from.y}, Cell{from.x, from.y + dy}}) {
        if (next != from && grid.isWalkable(next)) return next;
    }
    return from;
}

}  // namespace

void PetCompanions::show(Player& player, int64_t figureTypeId, int64_t life) {
    life = std::max<int64_t>(life, 1);  // as every monster's most life is
    Companion* companion = findIn(companions_, player.id);
    MapCopy* copy = companion ? companion->copy.get() : nullptr;
    auto* pet = copy && copy == maps_.copyOf(player) ? findIn(copy->monsters, companion->monsterId) : nullptr;
    if (!pet || companion->figure != figureTypeId) return place(player, figureTypeId, life);
    if (companion->life == life) return;
    companion->life = life;
    pet->set_max_hp(life);
    pet->set_hp(life);
    copy->refreshMonster(*pet);
}

void PetCompanions::place(Player& player, int64_t figureTypeId, int64_t life) {
    hide(player);
    MapCopy* copy = maps_.copyOf(player);
    if (!copy || !takesPets(copy->mapId)) return;
    const auto& monster =
        copy->addMonster(figureTypeId, besideRole(copy->grid, maps_.cellOf(player)), [&](moxproto::p_map_monster& pet) {
            pet.set_monster_type(MONSTER_CLASS_GOD_OF_WAR);
            pet.set_roleid(player.id);
            pet.set_owner_name(player.name);
            pet.set_max_hp(life);
            pet.set_hp(life);
        });
    companions_[player.id] = {.copy = *copy, .monsterId = monster.monsterid(), .figure = figureTypeId, .life = life};
}

void PetCompanions::hide(const Player& player) {
    const auto found = companions_.find(player.id);
    if (found == companions_.end()) return;
    if (MapCopy* copy = found->second.copy.get()) copy->removeMonster(found->second.monsterId);
    companions_.erase(found);
}

void PetCompanions::follow(Player& player) {
    Companion* companion = findIn(companions_, player.id);
    MapCopy* copy = companion ? companion->copy.get() : nullptr;
    auto* pet = copy ? findIn(copy->monsters, companion->monsterId) : nullptr;
    if (!pet) return;
    const Cell role = maps_.cellOf(player), here = cellOf(pet->pos());
    const int distance = getGridDistance(here, role);
    if (distance > 0 && distance <= KEEPS_CLOSE) return;
    const Cell next = stepTowards(copy->grid, here, role);
    if (distance == 0 || distance > LEFT_BEHIND || next == here)
        return place(player, companion->figure, companion->life);
    copy->walkMonster(*pet, next, STEP_MILLISECONDS);
}

int64_t PetCompanions::monsterOf(const Player& player) const {
    const Companion* companion = findIn(companions_, player.id);
    return companion && companion->copy ? companion->monsterId : 0;
}

}  // namespace devserver
