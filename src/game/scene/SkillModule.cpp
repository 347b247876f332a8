#include "game/scene/SkillModule.h"

#include "base/Containers.h"
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneController.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/scene/elements/NpcElement.h"
#include "runtime/Hook.h"
#include "runtime/events/PlayerIntent.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/Tips.h"

namespace SkillModule {
namespace {

/// A search that fails covers the whole map: so many cells beside a monster are tried before the walk makes do.
constexpr size_t WAYS_TRIED = 3;

struct Journey {
    int64_t mapId = 0;
    Cell cell;
    int kind = ElementsManager::TYPE_NONE;
    Arrival onArrive;
    /// What the walk set out from, which it leaves behind as it takes the role off that map; spent then.
    Departure departure = Departure::fromHere();
};

/// A journey that waits for the server to let the role into the next map.
struct Crossing : Singleton<Crossing> {
    std::optional<Journey> journey;
    int64_t nextMapId = 0;
};

int64_t currentMap() {
    return gameGlobal().map.mapId;
}

/// The portal of this map with which the shortest chain of portals to that map begins.
const Portal* firstPortalTowards(int64_t mapId) {
    std::set<int64_t> seen{currentMap()};
    std::deque<std::pair<int64_t, const Portal*>> open;
    for (const Portal& portal : SceneView::getInstance().allTruns()) open.emplace_back(portal.tar_Map, &portal);
    for (; !open.empty(); open.pop_front()) {
        const auto [reached, first] = open.front();
        if (reached == mapId) return first;
        if (!seen.insert(reached).second) continue;
        for (const auto& exit : gameconfig::mapTransferByMap()[reached]) open.emplace_back(exit.childMapId(), first);
    }
    return nullptr;
}

int stoppingDistance(const Journey& journey) {
    return gameconfig::elementmapkeynpc()[journey.mapId].contains(journey.cell) ? TALKING_DISTANCE : 0;
}

/// Whether a walk may end there: the ground lets the role stand, and no other monster, role or NPC stands there.
bool isFreeToStand(Cell cell) {
    const MapGrid* grid = SceneView::getInstance().grid();
    return grid && grid->isWalkable(cell) && !ElementsManager::getMonsterByPos(cell) &&
           !ElementsManager::getRoleByPos(cell) && !gameconfig::elementmapkeynpc()[currentMap()].contains(cell);
}

/// Whether a monster or another role than the own stands too close to `cell` (`standsTooClose`), other than what
/// stands on `target` or `from`.
bool isCrowded(Cell cell, Cell target, Cell from) {
    bool crowded = false;
    forCellsTooClose(cell, [&](Cell near) {
        if (near != target && near != from &&
            (ElementsManager::getMonsterByPos(near) || ElementsManager::getRoleByPos(near)))
            crowded = true;
    });
    return crowded;
}

/// The NPC that stands on a cell of this map, if it is on the scene.
const NpcElement* npcOn(Cell cell) {
    const auto* placement = gameconfig::elementmapkeynpc()[currentMap()].find(cell);
    return placement ? ElementsManager::getNpcByKey(placement->id()) : nullptr;
}

/// Whether the own role's head tag, were it to stand on `cell`, would meet the head tag of the NPC on `npc`. Both
/// tags are measured as the scene draws them, so a title, a guild line or a taller figure counts; a tag not drawn yet
/// meets nothing.
class TagsApart {
public:
    explicit TagsApart(Cell npc) : npc_(npc) {
        const NpcElement* element = npcOn(npc);
        npcTag_ = element ? element->tagBox() : std::nullopt;
        myTag_ = ElementsManager::getMyPlayer().tagBox();
    }

    /// False while either tag is not drawn yet, as that of an NPC far off the screen.
    bool known() const { return npcTag_ && myTag_; }

    bool meet(Cell cell) const {
        if (!npcTag_ || !myTag_) return false;
        const Vec2 offset = gridToPixel_22(cell) - gridToPixel_22(npc_);
        return Rect(myTag_->origin() + offset, myTag_->size()).intersects(*npcTag_);
    }

private:
    Cell npc_;
    std::optional<Rect> npcTag_, myTag_;
};

/// The cells where a walk to an NPC may end: two to its left or right, or one row off, where neither figure hides
/// the other; where the tags would meet there, the cells a row or a column further out.
std::vector<Cell> cellsBesideNpc(Cell npc, bool further) {
    std::vector<Cell> cells;
    for (const int dy : {0, 1, -1, 2, -2}) {
        for (const int dx : {-TALKING_DISTANCE, TALKING_DISTANCE, -TALKING_DISTANCE - 1, TALKING_DISTANCE + 1}) {
            const bool near = std::abs(dy) <= 1 && std::abs(dx) == TALKING_DISTANCE;
            if (near != further) cells.push_back({npc.x + dx, npc.y + dy});
        }
    }
    return cells;
}

/// The cell beside an NPC (`cellsBesideNpc`) that can be stood on and lies nearest to the role: first of those where
/// the two head tags stay apart and no other figure stands, then of those where no other figure stands, then of
/// those where the tags stay apart. Short of the NPC in front of it, the role's figure and names would stand over it;
/// on another role's cell, over that role's.
std::optional<Cell> besideNpc(Cell npc, Cell from) {
    const MapGrid* grid = SceneView::getInstance().grid();
    if (!grid) return std::nullopt;
    const TagsApart tags(npc);
    std::optional<Cell> nearest, nearestFree, nearestApart, best;
    const auto nearer = [from](Cell cell, const std::optional<Cell>& than) {
        return !than || getGridDistance(from, cell) < getGridDistance(from, *than);
    };
    for (const bool further : {false, true}) {
        for (const Cell cell : cellsBesideNpc(npc, further)) {
            if (!grid->isWalkable(cell)) continue;
            const bool free = isFreeToStand(cell) || cell == from, apart = !tags.meet(cell);
            if (!further && nearer(cell, nearest)) nearest = cell;
            if (!further && free && nearer(cell, nearestFree)) nearestFree = cell;
            if (apart && nearer(cell, nearestApart)) nearestApart = cell;
            if (apart && free && nearer(cell, best)) best = cell;
        }
        if (best) return best;
    }
    if (nearestFree) return nearestFree;
    return nearestApart ? nearestApart : nearest;
}

/// The NPC on this map whose head tag the own role's would meet, were the role to stand on `cell`: of those whose tags
/// are drawn.
std::optional<Cell> npcWhoseTagMeets(Cell cell) {
    for (const auto& placement : gameconfig::elementmapallnpc()[currentMap()]) {
        const Cell npc = gameconfig::cellOf(placement);
        if (TagsApart(npc).meet(cell)) return npc;
    }
    return std::nullopt;
}

/// Where a walk to the ground ends: the cell chosen, or, where the role's tag would meet an NPC's there, the cell
/// beside that NPC nearest to it. A portal is walked onto as it is, to be taken.
Cell clearOfNpcs(Cell cell) {
    if (SceneView::getInstance().portalAt(cell)) return cell;
    const auto npc = npcWhoseTagMeets(cell);
    const auto aside = npc ? besideNpc(*npc, cell) : std::nullopt;
    return aside.value_or(cell);
}

/// Says so where a walk found no way, though the role could go.
void sayIfNoWay(bool found) {
    if (!found && ElementsManager::getMyPlayer().canMove() && SceneView::getInstance().grid())
        ui::showTip("无法到达目标地点");
}

void walk(Cell cell, WalkOptions options) {
    sayIfNoWay(ElementsManager::getMyPlayer().runToPoint(cell, std::move(options)).has_value());
}

void awaitMap(int64_t mapId, Journey journey) {
    Crossing::getInstance().journey = std::move(journey);
    Crossing::getInstance().nextMapId = mapId;
}

void setOut(Journey journey) {
    forceWay();
    journey.onArrive = PlayerIntent::carry(std::move(journey.onArrive));
    if (journey.mapId == currentMap()) {
        if (journey.kind == ElementsManager::TYPE_MONSTER)
            return sayIfNoWay(walkUpTo(journey.cell, FIGHTING_DISTANCE, journey.onArrive).has_value());
        const int within = stoppingDistance(journey);
        if (within != TALKING_DISTANCE) return walk(journey.cell, {journey.onArrive, within});
        return sayIfNoWay(walkBeside(journey.cell, journey.onArrive).has_value());
    }

    if (const Portal* portal = firstPortalTowards(journey.mapId)) {
        walk(portal->cell, {[portal = *portal, journey]() mutable {
                 SceneModule::enterPortal(portal, std::exchange(journey.departure, {}));
                 awaitMap(portal.tar_Map, std::move(journey));
             }});
    } else if (GameUtil::isCopyFBMap()) {
        ui::showTip("副本中无法寻路到其他地图");
    } else if (const auto map = gameconfig::mapClientVO().find(journey.mapId)) {
        // No road leads there: the walk goes on from the map's arrival cell. The id is read before the journey moves
        // into the call, whose arguments may be taken in any order.
        const int64_t mapId = journey.mapId;
        SceneController::getInstance().changeMap(mapId, toCell(map->liveMapX(), map->liveMapY()),
                                                 std::exchange(journey.departure, {}));
        awaitMap(mapId, std::move(journey));
    }
}

/// Where a monster type stands: on this map if it does, else on the map that its row names.
const gameconfig::elementposRow* placementOf(int64_t typeId) {
    const auto& placements = gameconfig::elementpos3();
    if (const auto* here = placements.find({gameconfig::PLACEMENT_MONSTER, currentMap(), typeId})) return here;
    const auto type = gameconfig::monsterVO().find(typeId);
    return type ? placements.find({gameconfig::PLACEMENT_MONSTER, type->findMapName(), typeId}) : nullptr;
}

void engage(int64_t typeId) {
    if (MonsterElement* monster = ElementsManager::getOneTargetMonsterById(typeId))
        ElementsManager::lockTarget(*monster);
    GameUtil::ensureAutoFight();
}

}  // namespace

void mapMove(int64_t mapId, int64_t x, int64_t y, int kind, Arrival onArrive) {
    setOut({mapId, toCell(x, y), kind, std::move(onArrive)});
}

std::optional<std::vector<Cell>> walkBeside(Cell npc, Arrival onArrive) {
    MyPlayer& me = ElementsManager::getMyPlayer();
    const Cell from = me.gridPosition();
    // An NPC far off has no tag drawn yet to keep clear of: there, where it has, the role steps aside if they meet.
    if (!TagsApart(npc).known()) {
        onArrive = [npc, arrive = std::move(onArrive)] {
            MyPlayer& there = ElementsManager::getMyPlayer();
            const auto aside = besideNpc(npc, there.gridPosition());
            if (aside && *aside != there.gridPosition() && there.runToPoint(*aside, {arrive})) return;
            if (arrive) arrive();
        };
    }
    // A role that already stands near goes aside too, unless it stands where the walk would have led it.
    if (const auto aside = besideNpc(npc, from))
        if (auto path = me.runToPoint(*aside, {onArrive})) return path;
    return me.runToPoint(npc, {std::move(onArrive), TALKING_DISTANCE});
}

std::optional<std::vector<Cell>> walkToGround(Cell cell) {
    // An NPC far off has no tag drawn yet to keep clear of: there, where it has, the role steps aside if they meet.
    const Arrival lookAgain = [] {
        MyPlayer& there = ElementsManager::getMyPlayer();
        const Cell aside = clearOfNpcs(there.gridPosition());
        if (aside != there.gridPosition()) there.runToPoint(aside);
    };
    return ElementsManager::getMyPlayer().runToPoint(clearOfNpcs(cell), {lookAgain});
}

void walkUpThen(Cell cell, Arrival act, WalkUp options) {
    if (options.near && getGridDistance(ElementsManager::getMyPlayer().lastCell, cell) <= *options.near) {
        if (act) act();
        return;
    }
    forceWay();
    act = PlayerIntent::carry(std::move(act));
    if (walkBeside(cell, act)) return;
    if (!options.actsWithoutWay) return sayIfNoWay(false);
    if (act) act();
}

std::vector<Cell> cellsBeside(Cell target, int reach, Cell from) {
    std::vector<Cell> cells = cellsToStrikeFrom(target, reach, from, [](Cell cell) { return isFreeToStand(cell); });
    // Clear of the other figures' names while such a cell is free; diagonally next to the target still comes last.
    std::ranges::stable_sort(
        cells, {}, [&](Cell cell) { return std::pair(isDiagonallyNext(cell, target), isCrowded(cell, target, from)); });
    return cells;
}

std::optional<std::vector<Cell>> walkUpTo(Cell target, int reach, Arrival onArrive) {
    if (auto path = walkAside(target, reach, onArrive)) return path;
    // Hemmed in: as near as the way goes.
    return ElementsManager::getMyPlayer().runToPoint(target, {std::move(onArrive), reach});
}

std::optional<std::vector<Cell>> walkAside(Cell target, int reach, Arrival onArrive) {
    MyPlayer& me = ElementsManager::getMyPlayer();
    const std::vector<Cell> cells = cellsBeside(target, std::max(reach, 1), me.lastCell);
    // Where it stands is the first choice when it is among the best.
    if (!cells.empty() && cells.front() == me.lastCell) return me.runToPoint(me.lastCell, {std::move(onArrive)});
    SceneView& view = SceneView::getInstance();
    for (size_t tried = 0; tried < std::min(cells.size(), WAYS_TRIED); ++tried) {
        if (view.findWay(me.lastCell, cells[tried])) return me.runToPoint(cells[tried], {std::move(onArrive)});
    }
    return std::nullopt;
}

std::optional<std::vector<Cell>> walkAlongside(Cell target, int reach, Arrival onArrive) {
    MyPlayer& me = ElementsManager::getMyPlayer();
    const auto apart = [target](Cell cell) { return !standsTooClose(cell, target); };
    if (getGridDistance(me.lastCell, target) <= reach && apart(me.lastCell))
        return me.runToPoint(me.lastCell, {std::move(onArrive)});
    const std::vector<Cell> cells = cellsToStrikeFrom(
        target, reach, me.lastCell, [&apart](Cell cell) { return apart(cell) && isFreeToStand(cell); });
    SceneView& view = SceneView::getInstance();
    for (size_t tried = 0; tried < std::min(cells.size(), WAYS_TRIED); ++tried) {
        if (view.findWay(me.lastCell, cells[tried])) return me.runToPoint(cells[tried], {std::move(onArrive)});
    }
    return walkUpTo(target, reach, std::move(onArrive));
}

void forceWay() {
    Crossing::getInstance().journey.reset();
    if (MyPlayer* me = ElementsManager::justGetMyPlayer()) me->forceWay();
}

void crossInto(int64_t mapId, const std::function<void()>& announce) {
    Crossing& crossing = Crossing::getInstance();
    auto journey = std::exchange(crossing.journey, std::nullopt);
    const bool expected = journey && crossing.nextMapId == mapId;
    announce();
    const bool replaced = ElementsManager::getMyPlayer().isUnderWay() || SceneModule::isChangingMap();
    if (expected && !replaced) setOut(std::move(*journey));
}

void findNpc(int64_t npcId, Arrival onArrive) {
    if (const auto npc = gameconfig::npcBaseVo().find(npcId))
        mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC, std::move(onArrive));
}

void findMonster(int64_t typeId) {
    const auto onArrive = [typeId] { engage(typeId); };
    if (MonsterElement* monster = ElementsManager::getOneTargetMonsterById(typeId)) {
        ElementsManager::lockTarget(*monster);
        setOut({currentMap(), monster->mdata.pos, ElementsManager::TYPE_MONSTER, onArrive});
    } else if (const auto* placement = placementOf(typeId); placement && placement->mapid() == currentMap()) {
        setOut({currentMap(), gameconfig::cellOf(*placement), ElementsManager::TYPE_MONSTER, onArrive});
    }
}

void huntMonster(int64_t typeId) {
    forceWay();
    findMonster(typeId);
}

void findCollect(int64_t typeId, std::function<void(int64_t typeId)> onArrive) {
    const auto report = [typeId, onArrive = std::move(onArrive)] { callHook(onArrive, typeId); };
    const MonsterElement* nearest = ElementsManager::getNearestMonster(
        [typeId](const MonsterElement& monster) { return monster.isCollect && monster.mdata.typeid_ == typeId; });
    if (nearest) {
        setOut({currentMap(), nearest->mdata.pos, ElementsManager::TYPE_MONSTER, report});
    } else if (const auto* placement = placementOf(typeId)) {
        setOut({placement->mapid(), gameconfig::cellOf(*placement), ElementsManager::TYPE_MONSTER, report});
    }
}

void findCollect_2(int64_t mapId, int64_t x, int64_t y, Arrival onArrive) {
    mapMove(mapId, x, y, ElementsManager::TYPE_COLLECT, std::move(onArrive));
}

}  // namespace SkillModule
