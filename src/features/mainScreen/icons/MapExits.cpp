/*
 * Pairs tests on a map's id with the way out of the maps that pass, and hands each pair to
 * LeaveRules under its rank. The farming and gods' war tests and the exits read their tables when
 * they are called, not when the rules are added. The exits ask SceneModule for a change of map and
 * differ in where the target map and cell come from, except the quiz's, which only dispatches an
 * event.
 */
#include "features/mainScreen/icons/MapExits.h"

#include "config/WorldConstants.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "game/scene/SceneModule.h"
#include "runtime/events/Dispatcher.h"
#include "tables/dabaoFbVO.h"
#include "tables/godswar.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"

namespace {

constexpr int64_t IDLE_MAP_NPC = 10000213, FARMING_NPC = 10000222, ADVANCE_BOSS_NPC = 10000237, CONTEST_NPC = 10000294;
constexpr Cell CITY_SQUARE{63, 89};
constexpr int64_t QUIZ_MAP = 300001;

using MapTest = std::function<bool(int64_t)>;

// Both ends count: `between(810005, 810007)` holds for 810005, 810006 and 810007.
MapTest between(int64_t first, int64_t last) {
    return [first, last](int64_t map) { return map >= first && map <= last; };
}

MapTest only(int64_t map) {
    return between(map, map);
}

/// The farming maps that an NPC function of one of these kinds leads to.
MapTest farmingMapOf(std::vector<int64_t> npcActions) {
    // The test keeps its own copy of the list, since it outlives this call. A map with no row in
    // the table fails it.
    return [npcActions](int64_t map) {
        const auto row = gameconfig::dabaoFbVO().find(map);
        return row && std::ranges::count(npcActions, row->npcActionType()) > 0;
    };
}

bool isGodsWarMap(int64_t map) {
    return gameconfig::godswar().find(map).has_value();
}

// Takes only the cell from the NPC's row; the map is the main city whatever the row's `mapid`
// says.
void toCityNpc(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().at(npcId);
    SceneModule::startChangeMap(MAIN_CITY_MAP_ID, npc.xpos(), npc.ypos());
}

void toIdleMapNpc() {
    const auto npc = gameconfig::npcBaseVo().at(IDLE_MAP_NPC);
    SceneModule::startChangeMap(npc.mapid(), npc.xpos(), npc.ypos());
}

void toSquareOf(int64_t map) {
    SceneModule::startChangeMap(map, CITY_SQUARE.x, CITY_SQUARE.y);
}

// The NPC's row gives only the map; the cell is CITY_SQUARE, not the NPC's own.
void toFarmingNpcsMap() {
    toSquareOf(gameconfig::npcBaseVo().at(FARMING_NPC).mapid());
}

void toCityReviveCell() {
    const auto city = gameconfig::mapClientVO().at(MAIN_CITY_MAP_ID);
    SceneModule::startChangeMap(MAIN_CITY_MAP_ID, city.liveMapX(), city.liveMapY());
}

}  // namespace

void addMapExits() {
    using enum LeaveRank;
    LeaveRules::add(Quiz, {only(QUIZ_MAP), [] { dispatchEvent<EventType::QUICT_ANSWER_MAP>(); }});
    LeaveRules::add(IdleFarming, {farmingMapOf({1002, 226}), toIdleMapNpc});
    LeaveRules::add(NewcomerFarming, {farmingMapOf({1003}), toFarmingNpcsMap});
    LeaveRules::add(VipFarming, {between(810005, 810007), toFarmingNpcsMap});
    LeaveRules::add(GodsWar, {isGodsWarMap, [] { toSquareOf(MAIN_CITY_MAP_ID); }});
    LeaveRules::add(Maps850001, {between(850001, 850008), [] { toCityNpc(ADVANCE_BOSS_NPC); }});
    LeaveRules::add(Map890001, {only(890001), [] { toCityNpc(CONTEST_NPC); }});
    LeaveRules::add(Map915001, {only(915001), toCityReviveCell});
}
