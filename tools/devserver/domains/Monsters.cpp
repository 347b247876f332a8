#include "devserver/domains/Monsters.h"

#include <algorithm>
#include <cmath>

#include "base/Containers.h"
#include "base/Random.h"
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "config/WalkCells.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

using moxproto::p_map_monster;

constexpr int SIGHT = 4;
constexpr int MONSTERS_GROUP_RADIUS = 3;
constexpr size_t LOOK_AHEAD = 3;
constexpr double CORPSE_SECONDS = 1.5;
constexpr double WANDER_CHANCE = 0.25;

}  // namespace

void Monsters::init() {
    domain<Maps>().opened.connect(*this, [this](MapCopy& copy) { populate(copy); });
    domain<Maps>().placedAgain.connect(
        *this, [this](MapCopy& copy, const p_map_monster& monster) { wake(copy, monster.monsterid()); });
}

void Monsters::wake(MapCopy& copy, int64_t monsterId) {
    // Those that no longer wait for their map (taken off it meanwhile) never wake.
    std::erase_if(dormant_, [this](const auto& each) { return !domain<Maps>().waitsForItsMap(each.first); });
    auto found = dormant_.extract(monsterId);
    Mind* mind = found ? &minds_.insert(std::move(found)).position->second : findIn(minds_, monsterId);
    if (!mind) return;
    mind->copy = copy;
    mind->foe = 0;
    mind->striker = 0;
}

void Monsters::populate(MapCopy& copy) {
    for (const auto& placement : gameconfig::elementmapmonster()[copy.mapId]) {
        const auto type = gameconfig::monsterVO().at(placement.id());
        if (type.type() == MONSTER_CLASS_COLLECTABLE) continue;
        const Cell centre = gameconfig::cellOf(placement);
        const bool kept = keeps(copy, placement.id());
        const int64_t count = std::max<int64_t>(1, type.spawnCount()) - (kept ? countBack(copy, placement.id()) : 0);
        for (int i = 0; i < count; ++i) {
            spawn(copy, placement.id(), i == 0 ? centre : copy.freeCellNear(centre, MONSTERS_GROUP_RADIUS),
                  {.returns = true, .aggressive = copy.isPrivate, .kept = kept});
        }
    }
}

bool Monsters::keeps(const MapCopy& copy, int64_t typeId) const {
    return !copy.isPrivate && std::ranges::any_of(keeps_, [&](const Keeps& rule) { return rule(copy.mapId, typeId); });
}

int Monsters::countBack(MapCopy& copy, int64_t typeId) {
    int back = 0;
    for (const auto& [id, monster] : copy.monsters)
        back += monster.typeid_() == typeId && domain<Maps>().placed(copy.mapId, id) != nullptr;
    for (auto each = returning_.begin(); each != returning_.end();) {
        auto& [mind, dueAt] = each->second;
        if (mind.mapId != copy.mapId || mind.typeId != typeId) {
            ++each;
            continue;
        }
        ++back;
        if (dueAt <= now()) {
            bringBack(copy, mind);
        } else {
            mind.copy = copy;
            mind.stage = Mind::Gone;
            mind.wait = static_cast<double>(dueAt - now());
            minds_.insert_or_assign(each->first, std::move(mind));
        }
        each = returning_.erase(each);
    }
    return back;
}

void Monsters::bringBack(MapCopy& copy, const Mind& mind) {
    returned.emit(copy, spawn(copy, mind.typeId, mind.home, mind.options));
}

p_map_monster& Monsters::spawn(MapCopy& copy, int64_t typeId, Cell around, const SpawnOptions& options) {
    const Cell home = copy.nearestFreeCell(around);
    p_map_monster& monster = copy.addMonster(typeId, home, options.adjust);
    minds_[monster.monsterid()] = {.copy = copy,
                                   .mapId = copy.mapId,
                                   .typeId = typeId,
                                   .home = home,
                                   .options = options,
                                   .wait = Random::real(0.5, 1.5)};
    if (options.kept) domain<Maps>().keepPlaced(copy, monster.monsterid());
    return monster;
}

void Monsters::clear(MapCopy& copy) {
    for (auto& [id, mind] : minds_) {
        if (mind.copy.get() != &copy) continue;
        if (mind.stage != Mind::Gone) copy.removeMonster(id);
        mind.copy.reset();
        mind.options.kept = false;
    }
}

int Monsters::countAlive(const MapCopy& copy) const {
    return std::ranges::count_if(copy.monsters, [this](const auto& each) { return canBeFought(each.first); });
}

bool Monsters::canBeFought(int64_t monsterId) const {
    const Mind* mind = findIn(minds_, monsterId);
    return mind && mind->copy && mind->stage == Mind::Alive && mind->copy->monsters.contains(monsterId);
}

void Monsters::provoke(int64_t monsterId, const Player& player, int64_t striker) {
    Mind* mind = findIn(minds_, monsterId);
    if (!mind) return;
    if (mind->foe == 0) mind->wait = std::min(mind->wait, 0.3);
    mind->foe = player.id;
    mind->striker = striker;
}

void Monsters::kill(MapCopy& copy, int64_t monsterId) {
    if (!canBeFought(monsterId)) return;
    Mind& mind = minds_.at(monsterId);
    mind.stage = Mind::Corpse;
    mind.wait = CORPSE_SECONDS;
    copy.monsters.at(monsterId).set_hp(0);
    // A copy, because a listener may clear the map.
    const p_map_monster monster = copy.monsters.at(monsterId);

    moxproto::m_monster_dead_toc news;
    news.set_monsterid(monsterId);
    news.set_typeid_(monster.typeid_());
    copy.broadcast(news);
    if (Player* killer = valueOr(copy.players, mind.foe)) killed.emit(*killer, copy, monster);
}

void Monsters::tick(double seconds) {
    for (auto each = minds_.begin(); each != minds_.end();) {
        Mind& mind = each->second;
        if (!mind.copy) {
            auto next = std::next(each);
            auto node = minds_.extract(each);
            putAside(node.key(), std::move(node.mapped()));
            each = next;
            continue;
        }
        mind.wait -= seconds;
        const bool stays = mind.wait > 0 || act(each->first, mind);
        each = stays ? std::next(each) : minds_.erase(each);
    }
}

void Monsters::putAside(int64_t id, Mind mind) {
    // A monster kept placed there sleeps until it stands there again.
    if (domain<Maps>().waitsForItsMap(id)) {
        dormant_.insert_or_assign(id, std::move(mind));
        return;
    }
    // One kept that died waits for its return, which its map's next copy brings when it is due.
    if (!mind.options.kept || !mind.options.returns || mind.stage == Mind::Alive) return;
    const int64_t absence = gameconfig::monsterVO().at(mind.typeId).rebirthTime();
    if (absence <= 0) return;
    const double left = mind.wait + (mind.stage == Mind::Corpse ? absence - CORPSE_SECONDS : 0);
    returning_.insert_or_assign(id, Returning{.mind = std::move(mind), .dueAt = now() + std::llround(left)});
}

bool Monsters::act(int64_t id, Mind& mind) {
    MapCopy& copy = *mind.copy;
    if (mind.stage == Mind::Gone) {
        bringBack(copy, mind);
        return false;
    }
    p_map_monster* monster = findIn(copy.monsters, id);
    if (!monster) return false;
    if (mind.stage == Mind::Alive) {
        live(*monster, mind);
        return true;
    }
    copy.removeMonster(id);
    const int64_t absence = gameconfig::monsterVO().at(mind.typeId).rebirthTime();
    mind.stage = Mind::Gone;
    mind.wait = absence - CORPSE_SECONDS;
    return mind.options.returns && absence > 0;
}

void Monsters::live(p_map_monster& monster, Mind& mind) {
    const auto type = gameconfig::monsterVO().at(mind.typeId);
    const Cell here = cellOf(monster.pos());
    mind.wait = 0.5;
    if (Buffs::isStunned(monster.state_buffs())) return;

    const int reach = static_cast<int>(std::max<int64_t>(1, type.attackRange()));
    const auto fight = [&](Cell there, const moxproto::p_actor& target) {
        const Approach next = approach(mind, here, there, reach);
        if (next.act == Approach::Go) return travelTo(monster, mind, next.cell);
        if (next.act == Approach::Wait) return;
        domain<Combat>().strike(*mind.copy, monster, target);
        mind.stoodOver = !standsAside(here, there);
        mind.wait = std::max(0.5, type.attackInterval() / 1000.0);
    };
    if (const p_map_monster* striker = strikerOf(mind)) return fight(cellOf(striker->pos()), actorOf(*striker));
    mind.striker = 0;
    Player* foe = chooseFoe(monster, mind);
    mind.foe = foe ? foe->id : 0;
    if (foe) {
        fight(domain<Maps>().cellOf(*foe), actorOf(*foe));
    } else if (getGridDistance(here, mind.home) > type.patrolRange()) {
        travelTo(monster, mind, mind.home);
    } else {
        const int patrol = static_cast<int>(type.patrolRange());
        // One that has come to stand over another idle monster (`standsTooClose`) moves off first, to the nearest
        // cell apart; one that a role or a pet comes up to stays for the fight.
        const Occupancy& cells = mind.copy->occupancy();
        const Stature stature = mind.copy->statureOfMonster(monster.monsterid());
        const auto apart = [&cells, here, stature](Cell cell) { return cells.isApart(cell, {here}, stature); };
        const auto roomier =
            patrol > 0 && overAnIdleOne(monster, mind) ? cells.nearestFree(here, patrol, apart) : std::nullopt;
        if (roomier) {
            stepTowards(monster, mind, *roomier);
        } else if (patrol > 0 && Random::chance(WANDER_CHANCE)) {
            // A wide figure idles without squeezing by another, which would stand in its picture.
            stepTowards(monster, mind, mind.copy->freeCellNear(mind.home, patrol, stature), stature.isWide());
        }
        mind.wait += Random::real(0, 1);
    }
}

/// It strikes from beside its foe, as the role does (`cellsToStrikeFrom`): never from its cell nor its column, where
/// one figure would stand over the other, nor next to another figure (`Occupancy::placeToStrike`). Where every place
/// beside the foe crowds another figure (two fighters take both sides of a foe, a follower stands at one), it waits
/// apart nearby for one to come free (`Occupancy::placeToWait`); only where a crowd leaves no such cell does it strike
/// from the first free cell beside the foe, and from a cell diagonally next to it, where the names meet, only while no
/// other is free. In the foe's column within reach, it strikes unless it stood there at its last blow too: the foe's
/// own step aside, which a role fighting back takes, comes first, and if both stepped at once they could step into
/// one column again.
Monsters::Approach Monsters::approach(const Mind& mind, Cell here, Cell there, int reach) const {
    const bool within = getGridDistance(here, there) <= reach;
    if (within && !standsAside(here, there) && !mind.stoodOver) return {};
    const Occupancy& cells = mind.copy->occupancy();
    if (const auto apart = cells.placeToStrike(there, reach, here))
        return *apart == here ? Approach{} : Approach{Approach::Go, *apart};
    if (const auto waiting = cells.placeToWait(there, reach, here))
        return *waiting == here ? Approach{Approach::Wait} : Approach{Approach::Go, *waiting};
    const auto aside =
        cellsToStrikeFrom(there, reach, here, [&](Cell cell) { return cell == here || cells.isFree(cell); });
    if (aside.empty()) return within ? Approach{} : Approach{Approach::Go, there};
    if (aside.front() == here) return {};
    // Diagonally next to it, it stays unless a better cell is free.
    if (within && standsAside(here, there) &&
        (!isDiagonallyNext(here, there) || isDiagonallyNext(aside.front(), there)))
        return {};
    return {Approach::Go, aside.front()};
}

bool Monsters::overAnIdleOne(const p_map_monster& monster, const Mind& mind) const {
    const Cell here = cellOf(monster.pos());
    const MapCopy& copy = *mind.copy;
    // Most stand apart from every figure, which the cells round it tell at once; only one that does not looks among
    // the roles of its copy for one whose tag it stands in from above a fight's place, and among its monsters for an
    // idle one that stands too close.
    const Stature stature = copy.statureOfMonster(monster.monsterid());
    if (copy.occupancy().isApart(here, {here}, stature)) return false;
    const bool inATag = std::ranges::any_of(copy.players, [&](const auto& entry) {
        const Cell role = domain<Maps>().cellOf(*entry.second);
        return !standsTooClose(here, role) && standsTooClose(here, stature, role, Maps::statureOf(*entry.second));
    });
    if (inATag) return true;
    return std::ranges::any_of(copy.monsters, [&](const auto& entry) {
        const auto& [id, there] = entry;
        if (id == monster.monsterid() || !standsTooClose(here, stature, cellOf(there.pos()), copy.statureOfMonster(id)))
            return false;
        const Mind* other = findIn(minds_, id);
        return other && other->stage == Mind::Alive && !other->foe && !other->striker;
    });
}

Player* Monsters::chooseFoe(const p_map_monster& monster, const Mind& mind) const {
    const int64_t leash = gameconfig::monsterVO().at(mind.typeId).followDistance();
    const auto canReach = [&](Player& player) {
        return domain<Combat>().isExposed(player) && getGridDistance(domain<Maps>().cellOf(player), mind.home) <= leash;
    };
    if (Player* foe = valueOr(mind.copy->players, mind.foe); foe && canReach(*foe)) return foe;
    if (!mind.options.aggressive) return nullptr;
    for (const auto& [id, player] : mind.copy->players) {
        const bool seen = getGridDistance(domain<Maps>().cellOf(*player), cellOf(monster.pos())) <= SIGHT;
        if (seen && canReach(*player)) return player;
    }
    return nullptr;
}

const p_map_monster* Monsters::strikerOf(const Mind& mind) const {
    const p_map_monster* striker = mind.striker ? findIn(mind.copy->monsters, mind.striker) : nullptr;
    const int64_t leash = gameconfig::monsterVO().at(mind.typeId).followDistance();
    return striker && striker->hp() > 0 && getGridDistance(cellOf(striker->pos()), mind.home) <= leash ? striker
                                                                                                       : nullptr;
}

/// Along the shortest way round the terrain. Where something stands on it, it heads for a cell further on.
void Monsters::travelTo(p_map_monster& monster, Mind& mind, Cell goal) {
    const MapCopy& copy = *mind.copy;
    auto finder = pathFinders_.find(&copy.grid);
    if (finder == pathFinders_.end()) {
        dropUnusedPathFinders();
        finder = pathFinders_.try_emplace(&copy.grid).first;
        finder->second.setMap(walkCellsOf(copy.grid));
    }
    const auto way = finder->second.findPath(cellOf(monster.pos()), goal);
    if (!way || way->empty()) return stepTowards(monster, mind, goal);
    const size_t ahead = copy.occupancy().isFree(way->back()) ? 1 : std::min(LOOK_AHEAD, way->size());
    stepTowards(monster, mind, (*way)[way->size() - ahead]);
}

void Monsters::dropUnusedPathFinders() {
    std::erase_if(pathFinders_, [this](const auto& each) {
        return std::ranges::none_of(minds_, [grid = each.first](const auto& mind) {
            return mind.second.copy && &mind.second.copy->grid == grid;
        });
    });
}

/// Takes the free neighbour nearest to the goal (`Occupancy`: no other monster, role, drop or NPC on it), if that is
/// nearer than where it stands.
void Monsters::stepTowards(p_map_monster& monster, Mind& mind, Cell goal, bool onlyApart) {
    MapCopy& copy = *mind.copy;
    const Cell here = cellOf(monster.pos());
    const Stature stature = copy.statureOfMonster(monster.monsterid());
    const Cell best = copy.occupancy().stepTowards(here, goal, stature);
    if (best == here || (onlyApart && !copy.occupancy().isApart(best, {here}, stature))) return;
    const int64_t pace = std::max(WHOLE_RATE / 10, WHOLE_RATE + Buffs::speedRate(monster.state_buffs()));
    const int64_t milliseconds = gameconfig::monsterVO().at(mind.typeId).moveInterval() * WHOLE_RATE / pace;
    copy.walkMonster(monster, best, static_cast<int>(milliseconds));
    mind.wait = milliseconds / 1000.0;
}

DEVSERVER_DOMAIN(Monsters);

}  // namespace devserver
