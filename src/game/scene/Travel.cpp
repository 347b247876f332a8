/*
 * Brings the own role to a map, cell, NPC or monster, by teleport or by SkillModule's automatic
 * walk, and then opens a talk or starts the auto fight. NPC, monster and map ids are first
 * resolved to a cell through the config tables; an id without a row there ends the request
 * silently. Teleports other than carryToNpc2 go through carryTo, which parks the arrival action in
 * dataGlobal().change_map_callback under one shared expiry timer, so a later teleport replaces the
 * action of the one before. Walks hand their action to SkillModule instead, which keeps it with
 * the journey across maps.
 */
#include "game/scene/Travel.h"

#include "config/derived/Placements.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "runtime/Hook.h"
#include "runtime/events/PlayerIntent.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/Tips.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/FullWindows.h"

namespace GameUtil {
namespace {

constexpr double ARRIVAL_PATIENCE = 5;
/// Substitutes that name each other must not send the search round for ever.
constexpr int MAX_SUBSTITUTES = 8;

// One slot for all teleports, since change_map_callback holds a single action as well.
struct ArrivalSlot : Singleton<ArrivalSlot>, Owner {
    Timer expiry;
};

Cell cellOf(gameconfig::npcBaseVoRow npc) {
    return toCell(npc.xpos(), npc.ypos());
}

// Looks the type up on exactly that map; nothing when it has no placement there, which callers
// must check before they travel.
std::optional<Cell> monsterCell(int64_t mapId, int64_t typeId) {
    const auto* placement = gameconfig::elementpos3().find({gameconfig::PLACEMENT_MONSTER, mapId, typeId});
    return placement ? std::optional(gameconfig::cellOf(*placement)) : std::nullopt;
}

// The map is compared first because a cell alone says nothing about which map it lies on.
bool isNear(int64_t mapId, Cell cell) {
    return mapId == gameGlobal().map.mapId && ElementsManager::checkPosNearby(cell);
}

/// Says so where the role already stands near that cell.
bool saidToBeNear(int64_t mapId, Cell cell) {
    if (!isNear(mapId, cell)) return false;
    ui::showTip("已经在附近不用再传送");
    return true;
}

bool isAutoFighting() {
    return callHook(sceneHooks().isAutoFight);
}

void startAutoFight() {
    dispatchEvent<EventType::TO_AUTO_FIGHT>({.value = true});
}

/// `onArrive` gets the NPC that was walked to, which from another map may be a substitute.
void walkToNpc(int64_t npcId, const std::function<void(int64_t)>& onArrive) {
    // Hop 0 is the NPC asked for, so at most eight substitutes follow it; a longer chain ends
    // without a walk.
    for (int hop = 0; hop <= MAX_SUBSTITUTES; ++hop) {
        const auto npc = gameconfig::npcBaseVo().find(npcId);
        if (!npc) return;
        const auto* place = gameconfig::elementpos3().find({gameconfig::PLACEMENT_NPC, npc->mapid(), npcId});
        if (!place) return;
        // An NPC on the current map is walked to even if it names a substitute. For example, from
        // map 1, NPC 10 on map 2 with turn_npcid 11 leads to NPC 11, while from map 2 the walk
        // goes to NPC 10 itself.
        if (npc->turn_npcid() <= 0 || place->mapid() == gameGlobal().map.mapId)
            return SkillModule::mapMove(place->mapid(), place->tx(), place->ty(), ElementsManager::TYPE_NPC,
                                        [onArrive, npcId] { callHook(onArrive, npcId); });
        npcId = npc->turn_npcid();
    }
}

}  // namespace

void openNpcTalk(int64_t npcId, std::any extraArgs) {
    openPanel<EventType::OPEN_NPC_TALK_VIEW>({.extra_args = std::move(extraArgs)}, {.npcid = npcId});
}

void openNpcTalkInFront(int64_t npcId) {
    ui::closeFullWindows();
    openNpcTalk(npcId);
}

void ensureAutoFight() {
    if (!isAutoFighting()) startAutoFight();
}

// Only the latest arrival action is kept, and it lapses after ARRIVAL_PATIENCE. If a second
// teleport starts 3 after the first, the first timer would clear the new action at 5; stopping it
// lets that action live until 8.
void carryTo(int64_t mapId, Cell cell, std::function<void()> onArrive, int kind, int64_t extra) {
    SceneModule::startTransfer(mapId, cell.x, cell.y, kind, extra);
    dataGlobal().change_map_callback = PlayerIntent::carry(std::move(onArrive));
    // The timer of an earlier teleport must not take this one's action away.
    ArrivalSlot& slot = ArrivalSlot::getInstance();
    slot.expiry.stop();
    slot.expiry = after(&slot, ARRIVAL_PATIENCE, [] { dataGlobal().change_map_callback = nullptr; });
}

void carryOrWalkTo(int64_t mapId, Cell cell, std::function<void()> onArrive) {
    if (Helper::isMyRoleCanFly()) return carryTo(mapId, cell, std::move(onArrive));
    // TYPE_NONE also serves for an NPC's cell: on the target map SkillModule finds the NPC by its
    // placement and ends the walk beside it.
    SkillModule::mapMove(mapId, cell.x, cell.y, ElementsManager::TYPE_NONE, std::move(onArrive));
}

void carryOrWalkToNpcAndOpen(int64_t npcId, std::function<void()> onArrive) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    if (!npc) return;
    // Here the caller's action runs before the talk opens; in carryToNpcAndOpen it runs after.
    carryOrWalkTo(npc->mapid(), cellOf(*npc), [npcId, onArrive = std::move(onArrive)] {
        callHook(onArrive);
        openNpcTalk(npcId);
    });
}

void carryToNpc(int64_t npcId, int kind) {
    if (const auto npc = gameconfig::npcBaseVo().find(npcId)) carryTo(npc->mapid(), cellOf(*npc), {}, kind);
}

void carryToNpcAndOpen(int64_t npcId, std::function<void()> afterOpen, int kind, int64_t extra) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    if (!npc) return;
    // Gives up the walk under way and any journey waiting for a map change, even when the talk
    // then opens on the spot.
    SkillModule::forceWay();
    const auto open = [npcId, afterOpen = std::move(afterOpen)] {
        openNpcTalk(npcId);
        callHook(afterOpen);
    };
    if (checkNPCNearMyself(npcId)) return open();
    carryTo(npc->mapid(), cellOf(*npc), open, kind, extra);
}

// Bypasses carryTo: no arrival action is set and no expiry timer is started here.
void carryToNpc2(int64_t npcId, int kind, int64_t extra) {
    if (const auto npc = gameconfig::npcBaseVo().find(npcId))
        SceneModule::startTransfer(npc->mapid(), npc->xpos(), npc->ypos(), kind, extra);
}

void carryToMonster(int64_t mapId, int64_t typeId, int kind) {
    const auto cell = monsterCell(mapId, typeId);
    if (!cell || saidToBeNear(mapId, *cell)) return;
    const auto attack = [typeId] {
        if (isAutoFighting()) return;
        ElementsManager::getOneTargetMonsterById(typeId);
        startAutoFight();
    };
    carryTo(mapId, *cell, attack, kind);
    // Set only once a teleport has been requested; the early return for an unplaced or nearby
    // monster leaves both fields as they were.
    dataGlobal().isFightWithMonsterId = true;
    dataGlobal().fightMonsterId = typeId;
}

// Sends the auto fight event on arrival even if the fight is already on, whereas
// carryToMonsterRandom2 checks first.
void carryToMonsterRandom(int64_t mapId) {
    carryTo(mapId, getRandomPtByMapID(mapId), startAutoFight, SceneModule::TRANSFER_QUEST);
}

void carryToMonsterRandom2(int64_t mapId, int kind) {
    carryTo(mapId, getRandomPtByMapID(mapId), ensureAutoFight, kind);
}

void carryToMonsterByPos(int64_t mapId, int64_t x, int64_t y) {
    carryTo(mapId, toCell(x, y), ensureAutoFight);
}

void carryToCollect(int64_t mapId, int64_t typeId) {
    if (const auto cell = monsterCell(mapId, typeId)) carryTo(mapId, *cell, {}, SceneModule::TRANSFER_QUEST);
}

// Lands on the arrival cell that the map's own client row gives.
void carryToMap(int64_t mapId, std::function<void()> onArrive) {
    if (const auto map = gameconfig::mapClientVO().find(mapId))
        carryTo(mapId, toCell(map->liveMapX(), map->liveMapY()), std::move(onArrive));
}

void carryToPoint(int64_t mapId, int64_t argument, std::function<void(int64_t)> onArrive) {
    carryToMap(mapId, [argument, onArrive = std::move(onArrive)] { callHook(onArrive, argument); });
}

void findNPC(int64_t npcId) {
    walkToNpc(npcId, {});
}

void findNpcAndOpen(int64_t npcId, std::any extraArgs) {
    walkToNpc(npcId, [npcId, extraArgs = std::move(extraArgs)](int64_t reached) {
        // The extra arguments belong to the NPC asked for, so a substitute's talk opens with an
        // empty std::any.
        openNpcTalk(reached, reached == npcId ? extraArgs : std::any());
    });
}

void findNpcAndOpenInFront(int64_t npcId) {
    walkToNpc(npcId, openNpcTalkInFront);
}

void findMonsterAndAttack(int64_t mapId, int64_t typeId) {
    if (const auto cell = monsterCell(mapId, typeId)) findMonsterAndAttackByPos(mapId, cell->x, cell->y);
}

// Teleports to the monster, unlike findMonsterAndAttack, which walks.
void findMonsterAndAttack2(int64_t mapId, int64_t typeId, int kind) {
    if (const auto cell = monsterCell(mapId, typeId)) carryTo(mapId, *cell, ensureAutoFight, kind);
}

void findMonsterAndAttackByPos(int64_t mapId, int64_t x, int64_t y) {
    // TYPE_MONSTER makes the walk end beside the monster, within FIGHTING_DISTANCE, rather than on
    // its cell.
    SkillModule::mapMove(mapId, x, y, ElementsManager::TYPE_MONSTER, ensureAutoFight);
}

void findMonsterAndTouch(int64_t typeId) {
    SkillModule::findCollect(typeId, [](int64_t found) { callHook(sceneHooks().send_Collect, found, nullptr); });
}

bool checkNPCNearMyself(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    return npc && isNear(npc->mapid(), cellOf(*npc));
}

// Also true when the type has no placement on that map, and then no tip is shown; a true result
// therefore doesn't prove that a monster is near.
bool checkMonsterNearMyself(int64_t mapId, int64_t typeId) {
    const auto cell = monsterCell(mapId, typeId);
    return !cell || saidToBeNear(mapId, *cell);
}

}  // namespace GameUtil

// Judges the map the role is leaving, not the destination; a map without a server row counts as
// one that forbids teleports.
bool Helper::isMyRoleCanFly() {
    const auto map = gameconfig::mapServerVO().find(gameGlobal().map.mapId);
    return map && map->can_teleport() != 0 && ElementsManager::getMyPlayer().canMove();
}

void Helper::findNpc(int64_t npcId, bool mayFly, FindNpcOptions options) {
    const auto go = [npcId, mayFly, callback = std::move(options.callback)] {
        // Checked when the trip starts, so after a confirmation the role's state at that moment
        // decides between teleport and walk.
        if (mayFly && isMyRoleCanFly()) {
            GameUtil::carryToNpcAndOpen(npcId);
        } else {
            GameUtil::findNpcAndOpen(npcId);
        }
        // Runs as soon as the trip has been requested, without waiting for the arrival.
        callHook(callback);
    };
    if (options.text.empty()) return go();
    ui::confirm(std::move(options.text), go);
}
