/*
 * Keeps three views of one running map in step: the records of what is on it, the cells those
 * figures take up, and what the clients on it have been told. Adding, walking or removing a figure
 * changes all three, so other code goes through these functions and leaves the public maps alone.
 * The stature a monster was placed with is remembered, so that its later moves and its removal
 * give back exactly the room it took. `Maps` lists the roles in `players`, which is where
 * broadcasts go.
 */
#include "devserver/domains/MapCopy.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/Random.h"
#include "base/Text.h"
#include "config/MapGrid.h"
#include "config/derived/Monsters.h"
#include "platform/Files.h"
#include "proto/move.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

// The copy holds its grid by reference and cannot exist without one, so a missing grid becomes an
// exception here, before the copy's occupancy is built.
const MapGrid& gridOf(int64_t mapId) {
    const MapGrid* grid = MapGrid::ofMap(mapId);
    if (!grid) throw std::out_of_range(fmt::format("there is no map {}", mapId));
    return *grid;
}

// Rows go by the change in y, columns by the change in x, and only their signs count. A step of
// (1, 0) reads row 1, column 2 and gives 2; one of (-3, 5) is clamped to (-1, 1) and gives 5. No
// movement gives 4.
int directionOfStep(Cell from, Cell to) {
    constexpr int DIRECTIONS[3][3] = {{7, 0, 1}, {6, 4, 2}, {5, 4, 3}};
    return DIRECTIONS[std::clamp(to.y - from.y, -1, 1) + 1][std::clamp(to.x - from.x, -1, 1) + 1];
}

/// How wide and how tall a monster's figure stands, in pixels, as its skin's descriptor tells the client: the first
/// frame of its standing picture facing down; none of either when the install has no such descriptor or frame size.
struct FigureSize {
    // Each may be missing by itself; `statureOf` then puts its own default in place of that one
    // alone.
    std::optional<int> width, height;
};

// The empty entry goes into the cache before any file is read, so a skin with a missing or
// malformed descriptor is remembered as such and not looked up again. The returned reference
// outlasts later insertions, as the map does not move its elements.
const FigureSize& figureSizeOfSkin(int64_t skin) {
    static std::unordered_map<int64_t, FigureSize> sizes;
    const auto [known, isNew] = sizes.try_emplace(skin);
    if (!isNew) return known->second;
    const std::string name = std::to_string(skin);
    auto text = Files::getInstance().read("movieauto/" + name + ".json");
    if (!text) text = Files::getInstance().read("scene/monster/" + name + ".json");
    if (!text) return known->second;
    // Without exceptions, broken text parses to a discarded value, which is no object and so
    // leaves the size empty.
    const auto descriptor = nlohmann::json::parse(*text, nullptr, false);
    if (!descriptor.is_object()) return known->second;
    // The first key with a non-empty list of frames decides, even if its frame lacks a side; the
    // other key is then not asked.
    for (const std::string& key : {std::string("stand_d4"), name}) {
        const auto entry = descriptor.find(key);
        if (entry == descriptor.end() || !entry->is_object()) continue;
        const auto frames = entry->find("frames");
        if (frames == entry->end() || !frames->is_array() || frames->empty()) continue;
        const auto& frame = frames->front();
        const auto side = [&frame](const char* which) -> std::optional<int> {
            const auto found = frame.find(which);
            if (found == frame.end() || !found->is_number()) return std::nullopt;
            return found->get<int>();
        };
        known->second = {side("width"), side("height")};
        break;
    }
    return known->second;
}

}  // namespace

Cell cellOf(const moxproto::p_pos& pos) {
    return {pos.tx(), pos.ty()};
}

bool servesNobody(const moxproto::p_map_monster& monster) {
    return monster.roleid() == 0;
}

// The boss test comes first, so a boss with an owner gets one extra line of tag, not two. A type
// without a row, or a skin that is no number, leaves the width at its plain minimum.
Stature statureOf(const moxproto::p_map_monster& monster) {
    const auto type = gameconfig::monsterVO().find(monster.typeid_());
    const auto skin = type ? text::toInt(type->npcPicId()) : std::nullopt;
    const FigureSize size = skin ? figureSizeOfSkin(*skin) : FigureSize{};
    const int width = std::max(Stature::PLAIN_WIDTH, size.width.value_or(0));
    // A boss stands as tall as its picture, its tag above it; a boss of no known picture as tall as most.
    if (type && gameconfig::isBoss(*type))
        return {.figure = std::max(Stature::PLAIN_FIGURE, size.height.value_or(Stature::BOSS_FIGURE)),
                .tag = Stature::PLAIN_TAG + Stature::LINE,
                .width = width};
    if (!monster.owner_name().empty()) return {.tag = Stature::PLAIN_TAG + Stature::LINE, .width = width};
    return {.width = width};
}

moxproto::p_pos posOf(Cell cell, int dir) {
    moxproto::p_pos pos;
    pos.set_tx(cell.x);
    pos.set_ty(cell.y);
    pos.set_dir(dir);
    return pos;
}

// The counter belongs to the caller and must outlive the copy. Copies that share it never give two
// figures the same id.
MapCopy::MapCopy(int64_t map, bool privateCopy, int64_t& idCounter)
    : mapId(map), isPrivate(privateCopy), grid(gridOf(map)), lastId_(idCounter), occupancy_(map) {}

void MapCopy::broadcast(const Message& message, const Player* except) const {
    for (const auto& [id, player] : players) {
        if (player != except) player->send(message);
    }
}

// Falls back to `centre` itself when not even a walkable cell is found, so a caller gets a cell in
// any case, but not necessarily a walkable one.
Cell MapCopy::nearestFreeCell(Cell centre) const {
    return occupancy_.nearestApart(centre).value_or(grid.nearestWalkable(centre).value_or(centre));
}

Cell MapCopy::freeCellNear(Cell centre, int radius, Stature stature) const {
    return occupancy_.scatter(centre, radius, stature);
}

// `adjust` runs before the stature is worked out and the cell taken, so an owner name or a
// position that it sets counts for both. The returned reference holds until the monster is
// removed.
moxproto::p_map_monster& MapCopy::addMonster(int64_t typeId, Cell cell,
                                             const std::function<void(moxproto::p_map_monster&)>& adjust,
                                             SeenBy seenBy) {
    const auto type = gameconfig::monsterVO().at(typeId);
    moxproto::p_map_monster& monster = monsters[++lastId_];
    monster.set_monsterid(lastId_);
    monster.set_typeid_(typeId);
    monster.set_monster_type(static_cast<int>(type.type()));
    // At least 1, so that a type whose row gives no life does not arrive dead.
    monster.set_max_hp(std::max<int64_t>(type.hp(), 1));
    monster.set_hp(monster.max_hp());
    *monster.mutable_pos() = posOf(cell, static_cast<int>(Random::between(2, 6)));
    if (adjust) adjust(monster);
    // Must be stored before `refreshMonster` below, or the first news of the monster would look
    // alike to every role.
    if (seenBy) seenBy_[lastId_] = std::move(seenBy);
    const Stature stature = statureOf(monster);
    if (!stature.isPlain()) tall_[lastId_] = stature;
    occupancy_.take(cellOf(monster.pos()), stature);
    refreshMonster(monster);
    return monster;
}

// Keeps the old id instead of drawing a new one, and marks the monster as kept again so that it
// also outlives this copy. Nothing is broadcast, as nobody is there yet.
moxproto::p_map_monster& MapCopy::putBack(const moxproto::p_map_monster& monster) {
    moxproto::p_map_monster& placed = monsters[monster.monsterid()] = monster;
    const Stature stature = statureOf(placed);
    if (!stature.isPlain()) tall_[placed.monsterid()] = stature;
    occupancy_.take(cellOf(placed.pos()), stature);
    kept_.insert(placed.monsterid());
    return placed;
}

void MapCopy::walkMonster(moxproto::p_map_monster& monster, Cell to, int milliseconds) {
    // The old cell is read from the record, so this comes before the record gets its new one.
    occupancy_.move(cellOf(monster.pos()), to, statureOfMonster(monster.monsterid()));
    *monster.mutable_pos() = posOf(to, directionOfStep(cellOf(monster.pos()), to));
    moxproto::m_move_walk_toc step;
    step.set_actor_type(ACTOR_MONSTER);
    step.set_actor_id(monster.monsterid());
    *step.mutable_pos() = monster.pos();
    step.set_duration(milliseconds);
    broadcast(step);
}

// The same message announces a new monster and updates a known one. Without a `SeenBy` one message
// serves all; with one, its single entry is rewritten for each viewer before it is sent.
void MapCopy::refreshMonster(const moxproto::p_map_monster& monster) const {
    moxproto::m_map_slice_enter_toc news;
    *news.mutable_contents()->add_monsters() = monster;
    if (!seenBy_.contains(monster.monsterid())) return broadcast(news);
    for (const auto& [id, player] : players) {
        *news.mutable_contents()->mutable_monsters(0) = monsterAsSeenBy(*player, monster);
        player->send(news);
    }
}

// Works on a copy, so what one viewer is shown never gets into the shared record.
moxproto::p_map_monster MapCopy::monsterAsSeenBy(Player& viewer, const moxproto::p_map_monster& monster) const {
    moxproto::p_map_monster seen = monster;
    if (const auto found = seenBy_.find(monster.monsterid()); found != seenBy_.end()) found->second(viewer, seen);
    return seen;
}

void MapCopy::removeMonster(int64_t id) {
    const auto found = monsters.find(id);
    if (found == monsters.end()) return;
    // Needs both the record's cell and the remembered stature, so it comes before either is
    // erased.
    occupancy_.release(cellOf(found->second.pos()), statureOfMonster(id));
    monsters.erase(found);
    kept_.erase(id);
    tall_.erase(id);
    seenBy_.erase(id);
    tellGone(ACTOR_MONSTER, id);
}

Stature MapCopy::statureOfMonster(int64_t id) const {
    const auto found = tall_.find(id);
    return found == tall_.end() ? Stature{} : found->second;
}

moxproto::p_map_dropthing& MapCopy::addDrop(moxproto::p_map_dropthing drop, bool bound) {
    drop.set_id(++lastId_);
    if (bound) boundDrops_.insert(lastId_);
    moxproto::m_map_slice_enter_toc news;
    *news.mutable_contents()->add_drops() = drop;
    broadcast(news);
    // Reads the drop's cell before the next line moves the record away.
    occupancy_.take(cellOf(drop.pos()));
    return drops[lastId_] = std::move(drop);
}

void MapCopy::removeDrop(int64_t id) {
    const auto found = drops.find(id);
    if (found == drops.end()) return;
    boundDrops_.erase(id);
    occupancy_.release(cellOf(found->second.pos()));
    drops.erase(found);
    tellGone(ACTOR_DROP, id);
}

// Those present are told even a 0, while `Maps::join` tells newcomers only a time above 0.
void MapCopy::setEndTime(int64_t time) {
    endTime_ = time;
    for (const auto& [id, player] : players) tellEndTime(*player);
}

void MapCopy::tellEndTime(const Player& player) const {
    moxproto::m_map_option_toc option;
    // The moment itself is sent, not the seconds left.
    option.set_countdown(endTime_);
    player.send(option);
}

void MapCopy::tellGone(ActorType type, int64_t id) const {
    moxproto::m_map_quit_toc gone;
    gone.set_actor_type(type);
    gone.set_actor_id(id);
    broadcast(gone);
}

}  // namespace devserver
