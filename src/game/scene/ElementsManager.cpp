/*
 * Tracks the elements of the current map in one registry per kind, plus two indexes from cell to
 * id for monsters and roles. The registries hold plain pointers, since SceneView takes ownership
 * on adding. Adding registers the element, hands it to the view and applies the display switches;
 * players and monsters then take their cell and are announced. Removal has to undo the same
 * things: the cell, the registry entry, a lock on the element and its place in the view. The
 * remove functions therefore do this together, and clearing the map goes through them too.
 */
#include "game/scene/ElementsManager.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "game/scene/DisplaySwitches.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/DropElement.h"
#include "game/scene/elements/NpcElement.h"
#include "game/scene/elements/PropElement.h"
#include "platform/MCAstar.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"

namespace ElementsManager {
namespace {

struct Elements : Singleton<Elements> {
    Registry<PlayerElement> players;
    Registry<MonsterElement> monsters;
    Registry<NpcElement> npcs;
    Registry<DropElement> drops;
    Registry<PropElement> others, collects, flags;
    std::set<int64_t> pickedUp;
    // One id per cell, so a later arrival overwrites an earlier one. Code that frees a cell for a
    // certain element must first check that the cell still names it.
    std::map<Cell, int64_t> monsterCells, roleCells;
};

Elements& all() {
    return Elements::getInstance();
}

template <class Element>
Element* addTo(Registry<Element>& registry, std::unique_ptr<Element> element, std::string_view what) {
    // Taken before the move below, which leaves the unique_ptr empty.
    Element* added = element.get();
    // When the id is taken, the registered element stays and the new one is destroyed with its
    // unique_ptr, so a caller must not go on using a pointer to it.
    if (!registry.emplace(added->id, added).second) {
        gprint("error repeated add {}", what);
        return nullptr;
    }
    SceneView::getInstance().addElement(std::move(element));
    // Must follow the registration, because a monster is recognised there by being found in the
    // registry.
    applyDisplaySwitches(*added);
    return added;
}

template <class Element>
bool removeFrom(Registry<Element>& registry, int64_t id) {
    // The entry leaves the registry before the view drops the element, so the id cannot be found
    // any more. The extracted node still holds the pointer for the two calls below.
    const auto entry = registry.extract(id);
    if (!entry) return false;
    // Reads the kind from the element, so it has to run before the view removes it.
    cancelLockedTarget(entry.mapped()->eletype, id);
    SceneView::getInstance().removeElement(*entry.mapped());
    return true;
}

// The first entry is read afresh each round because the remover erases it. A remover that left its
// entry in place would make this loop endless.
template <class Element>
void removeEach(const Registry<Element>& registry, void (*remove)(int64_t)) {
    while (!registry.empty()) remove(registry.begin()->first);
}

// These four kinds share the monster registry, so their ids must not clash with one another.
bool isKeptAsMonster(int kind) {
    return isOneOf<int>(kind, {TYPE_MONSTER, TYPE_GOD_OF_WAR, TYPE_CHILDREN, TYPE_HELP_NPC});
}

void markForTest(Cell cell, bool taken) {
    if (gameGlobal().isDebug && selfDev().showSliceForTest) SceneView::getInstance().updateTitleForTest(cell, taken);
}

// Copies the id out of the map, so the result stays valid when the cell is freed or overwritten.
std::optional<int64_t> idOn(const std::map<Cell, int64_t>& cells, Cell cell) {
    const int64_t* id = findIn(cells, cell);
    return id ? std::optional(*id) : std::nullopt;
}

}  // namespace

MyPlayer& getMyPlayer() {
    return SceneView::getInstance().myPlayer();
}

// Gives null while there is no scene view, for callers such as the display switches that can do
// without the own role.
MyPlayer* justGetMyPlayer() {
    return SceneView::existing() ? &getMyPlayer() : nullptr;
}

PlayerElement* addPlayer(std::unique_ptr<PlayerElement> player) {
    PlayerElement* added = addTo(all().players, std::move(player), "player");
    if (!added) return nullptr;
    // The cell is taken only after the add succeeded; a refused player must not block a cell.
    inccell(added->mdata.pos, added->id);
    dispatchEvent<EventType::NEAR_PLAYER_CHANGE>();
    return added;
}

MonsterElement* addMonster(std::unique_ptr<MonsterElement> monster) {
    MonsterElement* added = addTo(all().monsters, std::move(monster), "monster");
    if (!added) return nullptr;
    // A monster that arrives dead takes no cell, so it neither displaces a living one in the index
    // nor counts as a neighbour.
    if (!added->isDead) addMonsterPosition(added->mdata.pos, added->id);
    dispatchEvent<EventType::NEAR_MONSTER_CHANGE>();
    return added;
}

NpcElement* addNpc(std::unique_ptr<NpcElement> npc) {
    return addTo(all().npcs, std::move(npc), "npc");
}

DropElement* addDrop(std::unique_ptr<DropElement> drop) {
    return addTo(all().drops, std::move(drop), "drops");
}

PropElement* addOthers(std::unique_ptr<PropElement> other) {
    return addTo(all().others, std::move(other), "others");
}

PropElement* addCollect(std::unique_ptr<PropElement> collect) {
    return addTo(all().collects, std::move(collect), "collect");
}

PropElement* addFlags(std::unique_ptr<PropElement> flag) {
    return addTo(all().flags, std::move(flag), "flags");
}

void removePlayer(int64_t id) {
    const PlayerElement* player = alreadyHavePlayer(id);
    if (!player) return;
    // If player 9 has since come to the cell where player 7 is recorded, the cell names 9, and
    // removing 7 must not open it to the path finder.
    if (getRoleByPos(player->mdata.pos) == id) descell(player->mdata.pos);
    removeFrom(all().players, id);
    dispatchEvent<EventType::NEAR_PLAYER_CHANGE>();
}

void removeMonster(int64_t id) {
    const MonsterElement* monster = alreadyHaveMonster(id);
    if (!monster) return;
    // Done ahead of the events below, so the lock is already gone when they are sent. The same
    // call in removeFrom then finds nothing to do.
    cancelLockedTarget(monster->eletype, id);
    // Collecting is broken off only if this very monster is the one being collected.
    if (monster->isCollect && dataGlobal().collect_monster_id == id) dispatchEvent<EventType::CLEAR_COLLECT>();
    if (monster->m_bIsBonFire || monster->m_bIsTimeTraval) dispatchEvent<EventType::MONSTER_IS_REMOVE>(id);
    // As with players, the cell is freed only while it still names this monster.
    if (getMonsterByPos(monster->mdata.pos) == id) deleteMonsterPosition(monster->mdata.pos);
    if (removeFrom(all().monsters, id)) dispatchEvent<EventType::NEAR_MONSTER_CHANGE>();
}

void removeNpc(int64_t id) {
    removeFrom(all().npcs, id);
}

void removeDrop(int64_t id) {
    // Forgets that the drop was asked for, so a later drop with the same id can be picked up.
    all().pickedUp.erase(id);
    removeFrom(all().drops, id);
}

void removeOthers(int64_t id) {
    removeFrom(all().others, id);
}

void removeCollect(int64_t id) {
    removeFrom(all().collects, id);
}

void removeFlags(int64_t id) {
    removeFrom(all().flags, id);
}

// Uses the single removers rather than clearing the registries, so cells, locks and change events
// are dealt with for each element. The own player is in no registry and stays.
void removeAllElements() {
    removeEach(all().monsters, removeMonster);
    removeEach(all().players, removePlayer);
    removeEach(all().others, removeOthers);
    removeEach(all().npcs, removeNpc);
    removeEach(all().collects, removeCollect);
    removeEach(all().drops, removeDrop);
    removeEach(all().flags, removeFlags);
}

PlayerElement* alreadyHavePlayer(int64_t id) {
    return valueOr(all().players, id);
}

MonsterElement* alreadyHaveMonster(int64_t id) {
    return valueOr(all().monsters, id);
}

NpcElement* getNpcByKey(int64_t id) {
    return valueOr(all().npcs, id);
}

DropElement* alreadyHaveDrop(int64_t id) {
    return valueOr(all().drops, id);
}

PropElement* alreadyHaveOthers(int64_t id) {
    return valueOr(all().others, id);
}

PropElement* alreadyHaveCollect(int64_t id) {
    return valueOr(all().collects, id);
}

PropElement* alreadyHaveFlags(int64_t id) {
    return valueOr(all().flags, id);
}

Actor* getActor(int kind, int64_t id) {
    if (isKeptAsMonster(kind)) return alreadyHaveMonster(id);
    if (kind != TYPE_PLAYER) return nullptr;
    // The own player is not registered, so its id has to be recognised before the lookup.
    return id == dataGlobal().myId ? &getMyPlayer() : alreadyHavePlayer(id);
}

SceneElement* getElement(int kind, int64_t id) {
    switch (kind) {
        case TYPE_NPC: return getNpcByKey(id);
        case TYPE_COLLECT: return alreadyHaveCollect(id);
        case TYPE_FLAG: return alreadyHaveFlags(id);
        // Drops, others and unknown kinds end up here too and give null.
        default: return getActor(kind, id);
    }
}

const Registry<PlayerElement>& getAllPlayers() {
    return all().players;
}

const Registry<MonsterElement>& getAllMonsterCache() {
    return all().monsters;
}

const Registry<DropElement>& getAllDrops() {
    return all().drops;
}

std::set<int64_t>& alreadyPickUpGoodsid() {
    return all().pickedUp;
}

void hideNpc(int64_t npcId, bool visible) {
    // True shows the NPC and false hides it; an unknown id is ignored.
    if (NpcElement* npc = getNpcByKey(npcId)) npc->setVisible(visible);
}

int getDistanceRealTime(int kind, int64_t id, Cell from) {
    // Here a collect is sought among the monsters, unlike in getElement. A player is sought only
    // in the registry, so the own id gives DISTANCE_UNKNOWN.
    const SceneElement* element =
        kind == TYPE_PLAYER ? alreadyHavePlayer(id) : getElement(kind == TYPE_COLLECT ? TYPE_MONSTER : kind, id);
    return element ? getGridDistance(from, element->gridPosition()) : DISTANCE_UNKNOWN;
}

std::string getElementsInformation() {
    return fmt::format("m:{} p:{} o:{} n:{} c:{} d:{}", all().monsters.size(), all().players.size(),
                       all().others.size(), all().npcs.size(), all().collects.size(), all().drops.size());
}

// Only the index changes: a monster's cell stays walkable for the path finder, unlike one taken
// through inccell.
void addMonsterPosition(Cell cell, int64_t monsterId) {
    all().monsterCells[cell] = monsterId;
    markForTest(cell, true);
}

void deleteMonsterPosition(Cell cell) {
    all().monsterCells.erase(cell);
    markForTest(cell, false);
}

std::optional<int64_t> getMonsterByPos(Cell cell) {
    return idOn(all().monsterCells, cell);
}

void resetMonsterPosition() {
    all().monsterCells.clear();
}

void inccell(Cell cell, int64_t roleId) {
    all().roleCells[cell] = roleId;
    // The index and the path finder must change together, or a cell would stay blocked with nobody
    // recorded on it.
    MCAstar::getInstance().setWalkable(cell, false);
    markForTest(cell, true);
}

// Frees the cell whoever holds it, so a caller acting for one role checks getRoleByPos first.
void descell(Cell cell) {
    all().roleCells.erase(cell);
    MCAstar::getInstance().setWalkable(cell, true);
    markForTest(cell, false);
}

std::optional<int64_t> getRoleByPos(Cell cell) {
    return idOn(all().roleCells, cell);
}

// Goes through descell for each cell, because clearing the map alone would leave the cells blocked
// in the path finder.
void resetcell() {
    while (!all().roleCells.empty()) descell(all().roleCells.begin()->first);
}

}  // namespace ElementsManager
