/*
 * Opens and closes the running copies of maps and carries roles between them. Each change of copy
 * ends in `join`, which leaves the old copy, stores the new place, sends the role what is there
 * and only then lists it among the others. A role's presence is spread over its `Roles` record,
 * `copyByPlayer_`, `statures_` and the copy's own players and occupancy; `join` and `leave` change
 * these together and in a fixed order. Empty copies stay open until the next tick closes them, and
 * monsters marked as kept wait in `keptAway_` until a shared copy of their map opens again.
 */
#include "devserver/domains/Maps.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/TimedMaps.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/titleVO.h"

namespace devserver {

DEVSERVER_DOMAIN(Maps);

namespace {

constexpr int COLLECTABLE_SPREAD = 3;

// The column is read as a kind to compare with the `MAP_KIND_` constants, not as a yes or no.
int64_t kindOfMap(int64_t mapId) {
    return gameconfig::mapServerVO().at(mapId).is_copy();
}

/// Within this many steps of the wish a role lands apart from every other figure if it can; further out it shares.
constexpr int LANDING_ROOM = 3;

/// The walkable cell nearest to the wish, but not one that an NPC stands on; roles may share a cell. On entering a
/// map (`apart`), the nearest near it that stands apart from the figures already there (`Occupancy::isApart`) first.
Cell landingCell(const MapCopy& copy, std::optional<Cell> wish, bool apart = false, Stature stature = {}) {
    // A default `Cell` counts as no wish, like one outside the grid; both lead to the map's
    // arrival cell.
    const Cell cell = wish && *wish != Cell() && copy.grid.contains(*wish) ? *wish : Maps::arrivalCell(copy.mapId);
    const Occupancy& cells = copy.occupancy();
    const auto isApart = [&cells, stature](Cell near) { return cells.isApart(near, {}, stature); };
    if (const auto roomy = apart ? cells.nearestFree(cell, LANDING_ROOM, isApart) : std::nullopt) return *roomy;
    // A fresh `Occupancy` knows the map but none of the figures now on this copy, which is what
    // lets roles share a cell here.
    return Occupancy(copy.mapId).nearestFree(cell).value_or(copy.grid.nearestWalkable(cell).value_or(cell));
}

// Its map id is 0 until `store` first records a field map, which is how `enterWorld` tells a
// beginner.
moxproto::p_role_pos& lastFieldPlace(Player& player) {
    return player.saved<moxproto::p_role_pos>("field");
}

// The first plant of a placement goes as near its bed as it can, the others are scattered around
// it. A spawn count of 4 puts one at radius 0 and three within 3 cells; a count of 0 still plants
// one.
void plantCollectables(MapCopy& copy) {
    for (const auto& placement : gameconfig::elementmapmonster()[copy.mapId]) {
        const auto type = gameconfig::monsterVO().at(placement.id());
        if (type.type() != MONSTER_CLASS_COLLECTABLE) continue;
        for (int64_t n = 0; n < std::max<int64_t>(type.spawnCount(), 1); ++n)
            copy.addMonster(placement.id(),
                            copy.freeCellNear(gameconfig::cellOf(placement), n ? COLLECTABLE_SPREAD : 0));
    }
}

/// Whether others would see the change; what a fight does to a role's life, the fight tells.
bool showsOnMap(const moxproto::m_role_attr_change_toc& change) {
    const auto& attr = change.attr();
    return change.has_base() || attr.has_skin() || attr.has_level() || attr.has_grade() || attr.has_category() ||
           change.fight().has_max_hp();
}

// Fits both the walk and the sync message, which name the actor and its position alike.
template <class Move>
Move moveOf(const Player& player, const moxproto::p_pos& pos) {
    Move move;
    move.set_actor_type(ACTOR_ROLE);
    move.set_actor_id(player.id);
    *move.mutable_pos() = pos;
    return move;
}

}  // namespace

void Maps::init() {
    on(&Maps::enterWorld);
    on(&Maps::changeMap);
    on(&Maps::transfer);
    on(&Maps::walk);
    domain<Roles>().changed.connect(*this, [this](Player& player, const moxproto::m_role_attr_change_toc& change) {
        if (!showsOnMap(change)) return;
        // A role on no copy has no remembered stature, and one must not be created here: `leave`
        // and `store` hand back what was really taken.
        if (MapCopy* copy = copyOf(player); copy && statures_.contains(player.id)) {
            Stature& was = statures_[player.id];
            const Stature is = statureOf(player);
            // Needs the old and the new stature at once, so the remembered one is overwritten only
            // afterwards. A role that joins a guild, for example, grows by one line of tag here.
            copy->occupancy_.restate(cellOf(player), was, is);
            was = is;
        }
        refresh(player);
    });
}

// An empty copy also asks for a tick, since only the tick closes it.
bool Maps::needsTick() const {
    return !regrowing_.empty() || std::ranges::any_of(copies_, [](const auto& copy) { return copy->players.empty(); });
}

void Maps::tick(double seconds) {
    // Leaving does not close a copy, so a role may leave and rejoin the same one within a call
    // without the copy vanishing under it. What is to be kept is saved before the copy is
    // destroyed.
    std::erase_if(copies_, [this](const auto& copy) {
        if (!copy->players.empty()) return false;
        keepAway(*copy);
        return true;
    });
    // Runs after the closing above, so a plant whose copy has just ended is no longer grown but
    // dropped by the last step.
    for (Regrowth& plant : regrowing_) {
        plant.secondsLeft -= seconds;
        // On its own bed while that is free, though a role stands beside it to gather it again.
        if (plant.copy && plant.secondsLeft <= 0)
            plant.copy->addMonster(plant.typeId, plant.copy->occupancy().nearestFree(plant.cell).value_or(plant.cell));
    }
    // Uses the same limit as the loop, so a plant that has just been put back leaves the list and
    // does not grow twice.
    std::erase_if(regrowing_, [](const Regrowth& plant) { return !plant.copy || plant.secondsLeft <= 0; });
}

// The place in the role's record stays as it was, for `enterWorld` to read at the next login.
void Maps::onLogout(Player& player) {
    leave(player);
}

Cell Maps::arrivalCell(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().at(mapId);
    return {static_cast<int>(map.liveMapX()), static_cast<int>(map.liveMapY())};
}

// Null while the role is on no map: before it enters the world, after it logs out, and inside
// `join` until the role is listed.
MapCopy* Maps::copyOf(const Player& player) const {
    return valueOr(copyByPlayer_, player.id);
}

Cell Maps::cellOf(Player& player) const {
    return devserver::cellOf(Roles::of(player).pos().pos());
}

std::vector<MapCopy*> Maps::copies() const {
    std::vector<MapCopy*> all;
    for (const auto& copy : copies_) all.push_back(copy.get());
    return all;
}

MapCopy& Maps::shared(int64_t mapId) {
    MapCopy* found = openShared(mapId);
    return found ? *found : open(mapId, false);
}

// A shared copy that has emptied but not yet been closed is found as well, and simply goes on.
MapCopy* Maps::openShared(int64_t mapId) const {
    const auto* found = findIf(copies_, [mapId](const auto& copy) { return copy->mapId == mapId && !copy->isPrivate; });
    return found ? found->get() : nullptr;
}

MapCopy& Maps::openPrivate(int64_t mapId) {
    return open(mapId, true);
}

// The kept monsters come back before the collectables are planted, so that planting sees their
// cells as taken. `opened` comes last and shows listeners the copy with both in place. The
// reference survives later openings, because the list holds pointers to the copies.
MapCopy& Maps::open(int64_t mapId, bool isPrivate) {
    MapCopy& copy = *copies_.emplace_back(std::make_unique<MapCopy>(mapId, isPrivate, lastActorId_));
    if (!isPrivate) {
        for (auto kept = keptAway_.begin(); kept != keptAway_.end();) {
            if (kept->second.mapId != mapId) {
                ++kept;
                continue;
            }
            // The record is copied into the new copy before its waiting entry is erased, so a kept
            // monster is in one of the two places, not both.
            placedAgain.emit(copy, copy.putBack(kept->second.monster));
            kept = keptAway_.erase(kept);
        }
    }
    plantCollectables(copy);
    opened.emit(copy);
    return copy;
}

// Only marks the monster; its record is saved when the copy closes. On a private copy, or for an
// unknown id, nothing happens.
void Maps::keepPlaced(MapCopy& copy, int64_t monsterId) {
    if (!copy.isPrivate && copy.monsters.contains(monsterId)) copy.kept_.insert(monsterId);
}

// While a shared copy is open it alone is asked, since opening it emptied `keptAway_` of that
// map's monsters. The pointer holds only until the monster is removed or its copy opens or closes.
const moxproto::p_map_monster* Maps::placed(int64_t mapId, int64_t monsterId) const {
    if (const MapCopy* copy = openShared(mapId))
        return copy->kept_.contains(monsterId) ? findIn(copy->monsters, monsterId) : nullptr;
    const KeptAway* kept = findIn(keptAway_, monsterId);
    return kept && kept->mapId == mapId ? &kept->monster : nullptr;
}

// On an open copy the clients must be told, so the removal goes through the copy; a monster that
// waits has nobody to tell.
void Maps::removePlaced(int64_t mapId, int64_t monsterId) {
    if (MapCopy* copy = openShared(mapId)) return copy->removeMonster(monsterId);
    if (const KeptAway* kept = findIn(keptAway_, monsterId); kept && kept->mapId == mapId) keptAway_.erase(monsterId);
}

// The whole record is saved as it stands, so a monster with 40 of 100 life left comes back with
// 40.
void Maps::keepAway(const MapCopy& copy) {
    for (const int64_t id : copy.kept_) {
        const auto* monster = findIn(copy.monsters, id);
        // One that died waits for nothing.
        if (monster && monster->hp() > 0) keptAway_[id] = {.mapId = copy.mapId, .monster = *monster};
    }
}

// Each call for an instance opens a new copy. To bring several roles into one instance, open it
// once and pass that copy to `moveTo`.
MapCopy& Maps::copyFor(int64_t mapId) {
    return kindOfMap(mapId) == MAP_KIND_INSTANCE ? openPrivate(mapId) : shared(mapId);
}

void Maps::moveTo(Player& player, MapCopy& copy, std::optional<Cell> cell) {
    join(player, copy, cell, false);
}

void Maps::moveTo(Player& player, int64_t mapId, std::optional<Cell> cell) {
    moveTo(player, copyFor(mapId), cell);
}

moxproto::p_role_pos& Maps::returnPlace(Player& player) {
    return lastFieldPlace(player);
}

// Without a usable field place the role goes to the main city, at its arrival cell.
void Maps::sendBack(Player& player) {
    const moxproto::p_role_pos last = lastFieldPlace(player);
    if (!MapGrid::ofMap(last.map_id())) return moveTo(player, MAIN_CITY_MAP_ID);
    moveTo(player, last.map_id(), devserver::cellOf(last.pos()));
}

// Keeps the direction the role faces. The broadcast leaves nobody out, since the role itself did
// not ask for the move and has to learn of it too.
void Maps::place(Player& player, Cell cell) {
    MapCopy* copy = copyOf(player);
    if (!copy) return;
    const auto pos = posOf(landingCell(*copy, cell), Roles::of(player).pos().pos().dir());
    store(player, *copy, pos);
    copy->broadcast(moveOf<moxproto::m_move_sync_toc>(player, pos));
}

void Maps::store(Player& player, MapCopy& copy, const moxproto::p_pos& pos) const {
    moxproto::p_role_pos& place = *Roles::of(player).mutable_pos();
    // During `join` the role is not yet listed and has no cell on this copy to give up; `join`
    // takes its cell later. For a listed role the old cell is read here, before the place is
    // overwritten.
    if (copy.players.contains(player.id))
        copy.occupancy_.move(devserver::cellOf(place.pos()), devserver::cellOf(pos), valueOr(statures_, player.id));
    place.set_map_id(copy.mapId);
    *place.mutable_pos() = pos;
    // Instances and private copies are never recorded, so `sendBack` leads out of them to the last
    // shared field map.
    if (!copy.isPrivate && kindOfMap(copy.mapId) == MAP_KIND_FIELD) lastFieldPlace(player) = place;
}

void Maps::join(Player& player, MapCopy& copy, std::optional<Cell> cell, bool transferred) {
    // Must come first: it frees the cell named by the stored place, which `store` overwrites. It
    // also lets a role that rejoins its own copy land on the cell it has just left.
    leave(player);
    const Stature stature = statureOf(player);
    store(player, copy, posOf(landingCell(copy, cell, true, stature)));

    moxproto::m_map_enter_toc entry;
    entry.set_map_id(copy.mapId);
    entry.set_transferred(transferred);
    *entry.mutable_role() = describe(player);
    moxproto::p_map_contents& contents = *entry.mutable_contents();
    // The role itself is not in `players` yet, so it is missing from this list and does not get
    // the broadcast of its own arrival below.
    for (const auto& [id, other] : copy.players) *contents.add_roles() = describe(*other);
    for (const auto& [id, monster] : copy.monsters) *contents.add_monsters() = copy.monsterAsSeenBy(player, monster);
    for (const auto& [id, drop] : copy.drops) *contents.add_drops() = drop;
    player.send(entry);

    moxproto::m_map_slice_enter_toc news;
    *news.mutable_contents()->add_roles() = entry.role();
    copy.broadcast(news);
    copy.players[player.id] = &player;
    copy.occupancy_.take(cellOf(player), stature);
    // Remembered exactly as taken, because `leave` must release the same stature even if the
    // role's title has changed since.
    statures_[player.id] = stature;
    copyByPlayer_[player.id] = &copy;
    if (copy.endTime() > 0) copy.tellEndTime(player);
    if (player.session) server().enterGame(player);
    // Comes when all tables agree, so a listener may already use `copyOf`, broadcast to the copy
    // or move the role.
    entered.emit(player, copy);
}

void Maps::leave(Player& player) {
    MapCopy* copy = copyOf(player);
    if (!copy) return;
    // Erased before `left` is emitted, so for its listeners the role is already on no map. Doing
    // nothing without a copy lets `join` call this for a role that has just logged in.
    copyByPlayer_.erase(player.id);
    copy->players.erase(player.id);
    copy->occupancy_.release(cellOf(player), valueOr(statures_, player.id));
    statures_.erase(player.id);
    // The role is off the list by now, so only those who stay are told.
    copy->tellGone(ACTOR_ROLE, player.id);
    left.emit(player, *copy);
}

moxproto::p_map_role Maps::describe(Player& player) const {
    const moxproto::p_role_detail& detail = Roles::of(player);
    moxproto::p_map_role role;
    role.set_role_id(player.id);
    role.set_role_name(detail.base().role_name());
    role.set_sex(detail.base().sex());
    role.set_team_id(detail.base().team_id());
    role.set_family_id(detail.base().family_id());
    role.set_family_name(detail.base().family_name());
    role.set_faction_id(detail.base().faction_id());
    role.set_battle_team(detail.base().battle_team());
    role.set_pk_point(detail.base().pk_points());
    role.set_category(detail.attr().category());
    role.set_level(detail.attr().level());
    role.set_grade(detail.attr().grade());
    role.set_hp(detail.fight().hp());
    role.set_max_hp(detail.fight().max_hp());
    // Only the first title is shown, the same one that `statureOf` measures.
    if (!detail.cur_title().empty()) role.set_title_id(detail.cur_title(0));
    *role.mutable_skin() = detail.attr().skin();
    *role.mutable_pos() = detail.pos().pos();
    *role.mutable_state_buffs() = detail.buffs();
    // Emitted last, so that listeners can add to the record or override what was filled in above.
    describing.emit(player, role);
    return role;
}

// A guild name adds one line to the tag, a title its own height or, when its row gives none,
// another line. A role with a guild and a title of height 30 has a tag of plain plus one line plus
// 30; a title without a row adds nothing.
Stature Maps::statureOf(Player& player) {
    const moxproto::p_role_detail& detail = Roles::of(player);
    Stature stature;
    if (!detail.base().family_name().empty()) stature.tag += Stature::LINE;
    if (const auto title = detail.cur_title().empty() ? std::nullopt : gameconfig::titleVO().find(detail.cur_title(0)))
        stature.tag += title->height() > 0 ? static_cast<int>(title->height()) : Stature::LINE;
    return stature;
}

void Maps::refresh(Player& player) const {
    const MapCopy* copy = copyOf(player);
    if (!copy) return;
    moxproto::m_map_slice_enter_toc news;
    *news.mutable_contents()->add_roles() = describe(player);
    copy->broadcast(news);
}

// The type, cell and delay are taken down before the removal destroys the record. A plant that is
// already gone is ignored, so gathering it twice does not make two grow. It returns under a new
// id.
void Maps::gather(MapCopy& copy, int64_t monsterId) {
    const auto* plant = findIn(copy.monsters, monsterId);
    if (!plant) return;
    const auto seconds = static_cast<double>(gameconfig::monsterVO().at(plant->typeid_()).rebirthTime());
    regrowing_.push_back({copy, plant->typeid_(), devserver::cellOf(plant->pos()), seconds});
    copy.removeMonster(monsterId);
}

// The request's content is not read; the place in the role's record decides.
void Maps::enterWorld(Player& player, const moxproto::m_map_enter_tos&) {
    const moxproto::p_role_pos last = Roles::of(player).pos();
    // An instance has closed meanwhile. Only a beginner, who has been nowhere else, starts his again. A timed map
    // outside its windows takes nobody, nor the role that was there when it went.
    const bool beginner = lastFieldPlace(player).map_id() == 0;
    if (!MapGrid::ofMap(last.map_id()) || (kindOfMap(last.map_id()) == MAP_KIND_INSTANCE && !beginner) ||
        domain<TimedMaps>().refusal(last.map_id()))
        return sendBack(player);
    moveTo(player, last.map_id(), devserver::cellOf(last.pos()));
}

// Empty means allowed, and then the role is certainly on a copy, which both callers rely on. The
// order matters: a dead role is refused even on its own map, while a living one there skips the
// limits on window, level and rebirth tier.
std::string Maps::refusal(Player& player, int64_t mapId) const {
    const auto map = gameconfig::mapServerVO().find(mapId);
    if (!map || !MapGrid::ofMap(mapId) || !copyOf(player)) return "该地图不存在";
    const moxproto::p_role_detail& role = Roles::of(player);
    if (role.fight().hp() <= 0) return "死亡状态下不能传送";
    if (copyOf(player)->mapId == mapId) return {};
    if (domain<TimedMaps>().refusal(mapId)) return "活动尚未开启";
    if (role.attr().level() < map->enter_level()) return fmt::format("达到{}级才能进入该地图", map->enter_level());
    if (role.attr().grade() < map->enter_reincarnation())
        return fmt::format("达到{}转才能进入该地图", map->enter_reincarnation());
    return {};
}

void Maps::changeMap(Player& player, const moxproto::m_map_change_map_tos& request) {
    if (const std::string why = refusal(player, request.map_id()); !why.empty())
        return refuse<moxproto::m_map_change_map_toc>(player, ERR_CONDITION_NOT_MET, why);
    MapCopy* here = copyOf(player);
    // On the map he is already on, the role rejoins the same copy; `copyFor` would open him a new
    // one if it were an instance.
    moveTo(player, here->mapId == request.map_id() ? *here : copyFor(request.map_id()),
           Cell{request.tx(), request.ty()});
}

void Maps::transfer(Player& player, const moxproto::m_map_transfer_tos& request) {
    if (const std::string why = refusal(player, request.map_id()); !why.empty())
        return refuse<moxproto::m_map_transfer_toc>(player, ERR_CONDITION_NOT_MET, why);
    const Cell wish{request.tx(), request.ty()};
    MapCopy& here = *copyOf(player);
    // Only another map needs the full entry. On the same one the role just changes its cell, and
    // the reply carries no more than the position.
    if (here.mapId != request.map_id()) return join(player, copyFor(request.map_id()), wish, true);

    moxproto::m_map_transfer_toc reply;
    *reply.mutable_pos() = posOf(landingCell(here, wish));
    store(player, here, reply.pos());
    // The role is left out, as its own reply brings the same position.
    here.broadcast(moveOf<moxproto::m_move_sync_toc>(player, reply.pos()), &player);
    player.send(reply);
    walked.emit(player);
}

void Maps::walk(Player& player, const moxproto::m_move_walk_tos& request) {
    MapCopy* copy = copyOf(player);
    if (!copy) return;
    const Cell from = cellOf(player), to = devserver::cellOf(request.pos());
    // A step reaches at most one cell along each axis: from (10, 10), (11, 11) is accepted and
    // (12, 10) is not. Other figures do not block it, as only the grid is asked. After a refusal
    // the stored position goes to this role alone, since the others never saw the step.
    if (!copy->grid.isWalkable(to) || std::abs(to.x - from.x) > 1 || std::abs(to.y - from.y) > 1)
        return player.send(moveOf<moxproto::m_move_sync_toc>(player, Roles::of(player).pos().pos()));
    store(player, *copy, request.pos());
    copy->broadcast(moveOf<moxproto::m_move_walk_toc>(player, request.pos()), &player);
    walked.emit(player);
}

}  // namespace devserver
