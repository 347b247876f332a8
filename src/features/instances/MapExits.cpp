/*
 * Registers how the role leaves each special map. A rule joins a test on the map id with an action
 * and is entered in LeaveRules under a LeaveRank. The actions move the role to a cell through
 * SceneModule, send a quit request, raise an event, or call a hook that another feature fills.
 * Both tests and actions are kept and run later, so they hold their own data and read the current
 * map when called.
 */
#include "features/instances/MapExits.h"

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/derived/CrossServer.h"
#include "config/derived/Festivals.h"
#include "config/derived/Recharge.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "game/scene/SceneModule.h"
#include "proto/copy.send.h"
#include "proto/exp_fb.pb.h"
#include "proto/exp_fb.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/godswar.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int64_t IDLE_MAP_NPC = 10000213, FARMING_NPC = 10000222, INVASION_NPC = 10000237, CONTEST_NPC = 10000294;
constexpr Cell CITY_SQUARE{63, 89};

using MapTest = std::function<bool(int64_t)>;

// Both ends belong to the range. The bounds are captured by value, because the test outlives this
// call.
MapTest between(int64_t first, int64_t last) {
    return [first, last](int64_t map) { return map >= first && map <= last; };
}

MapTest only(int64_t map) {
    return between(map, map);
}

// The list moves into the closure, which then owns it.
MapTest oneOf(std::vector<int64_t> maps) {
    return [maps = std::move(maps)](int64_t map) { return contains(maps, map); };
}

bool isCrossDragonMap(int64_t map) {
    return gameconfig::cfg_cross_shenlong_map2().contains(map);
}

bool isRedPacketFarmingMap(int64_t map) {
    return gameconfig::hongbao_dabao_map().contains(map);
}

bool isBeastHuntMap(int64_t map) {
    return gameconfig::jieri2_shoulienianshouMaps().contains(map);
}

// Having a row in the table is what makes a map belong to this group.
bool isGodsWarMap(int64_t map) {
    return gameconfig::godswar().find(map).has_value();
}

// Takes only the cell from the NPC's row and always goes to the main city, whereas toIdleMapNpc
// also follows the map named in the row. The NPC must be in the table.
void toCityNpc(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().at(npcId);
    SceneModule::startChangeMap(MAIN_CITY_MAP_ID, npc.xpos(), npc.ypos());
}

void toIdleMapNpc() {
    const auto npc = gameconfig::npcBaseVo().at(IDLE_MAP_NPC);
    SceneModule::startChangeMap(npc.mapid(), npc.xpos(), npc.ypos());
}

// The same cell, 63/89, is used on whichever map is passed, so it has to suit each of them.
void toSquareOf(int64_t map) {
    SceneModule::startChangeMap(map, CITY_SQUARE.x, CITY_SQUARE.y);
}

void toFarmingNpcsMap() {
    toSquareOf(gameconfig::npcBaseVo().at(FARMING_NPC).mapid());
}

void toCityReviveCell() {
    const auto city = gameconfig::mapClientVO().at(MAIN_CITY_MAP_ID);
    SceneModule::startChangeMap(MAIN_CITY_MAP_ID, city.liveMapX(), city.liveMapY());
}

// A map without a row in the server table counts as not cross-server.
bool isCrossServerMap(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->is_copy() == MAP_KIND_CROSS_SERVER;
}

// The hook is empty until its feature fills it; the player then gets a tip in place of a call to
// nothing. The map is read at the moment of leaving, not at registration.
void quitCrossServer() {
    const auto& quit = instanceHooks().m_cross_server_quit_tos;
    quit ? quit(gameGlobal().map.mapId) : ui::showNotOpenTip();
}

void toSafeHouse() {
    const auto& enter = instanceHooks().m_cross_server_enter_tos;
    enter ? enter(DEVIL_ISLAND_MAP_ID, CROSS_ENTER_TYPE_NORMAL) : ui::showNotOpenTip();
}

void addCrossServerExits() {
    using enum LeaveRank;
    // These rules share one action and differ in rank and test alone. The 1v1 test ignores the id
    // it is given and asks BossModel instead.
    const std::pair<LeaveRank, MapTest> quitted[] = {
        {CrossTempleBoss, only(CROSS_TEMPLE_BOSS_MAP_ID)},
        {Cross1V1, [](int64_t) { return BossModel::inKuaFu1V1Map(); }},
        {CrossSafeHouse, only(DEVIL_ISLAND_MAP_ID)},
        {CrossMap300011, only(CROSS_FACTION_WAR_MAP_ID)},
        {CrossMelee, only(CROSS_MELEE_MAP_ID)},
        {CrossFlagBattle, only(CROSS_GVG_MAP_ID)},
        {CrossTower, BossModel::isInKuaFuTowerMap},
        {CrossChampionship, oneOf({CROSS_CONFLICT_MAP_ID, CROSS_CONFLICT_FINAL_MAP_ID})},
        {CrossDragon, isCrossDragonMap},
    };
    for (const auto& [rank, appliesTo] : quitted) LeaveRules::add(rank, {appliesTo, quitCrossServer});
    // The escort's, the 3v3 arena's, the battle chest's and the boss copy's maps have no rule of their own; left to the
    // instances' way out they would not be left at all, and the leave button's confirmation would end in nothing.
    LeaveRules::add(AnyCrossServer, {isCrossServerMap, quitCrossServer});
    // These fields lead back to DEVIL_ISLAND_MAP_ID by entering it, not out of the cross-server
    // area; from that map itself the rule above quits. Leaving for good therefore takes two steps.
    LeaveRules::add(CrossSafeHouseField,
                    {oneOf({DEVIL_ISLAND_FIELD_MAP_ID, DEVIL_ABYSS_MAP_ID, THUNDER_LAND_MAP_ID}), toSafeHouse});
}

}  // namespace

// Fills the rules in one go. City destinations, NPC cells and quit requests are looked up when a
// rule runs, except for the plain send functions, which are stored as they are.
void addMapExits() {
    using enum LeaveRank;
    LeaveRules::add(Quiz, {only(QUIZ_MAP_ID), [] { dispatchEvent<EventType::QUICT_ANSWER_MAP>(); }});
    LeaveRules::add(IdleFarming, {BossModel::isInGuaJiMap, toIdleMapNpc});
    LeaveRules::add(NewcomerFarming, {BossModel::isInNewerDaBaoFbMap, toFarmingNpcsMap});
    LeaveRules::add(VipFarming, {BossModel::isInVipDaBaoMap, toFarmingNpcsMap});
    LeaveRules::add(GodsWar, {isGodsWarMap, [] { toSquareOf(MAIN_CITY_MAP_ID); }});
    LeaveRules::add(Maps850001, {between(BEAST_BATTLEFIELD_MAPS.first, BEAST_BATTLEFIELD_MAPS.last),
                                 [] { toCityNpc(INVASION_NPC); }});
    LeaveRules::add(Map890001, {only(CONTEST_MAP_ID), [] { toCityNpc(CONTEST_NPC); }});
    LeaveRules::add(Map915001, {only(MERGE_BOSS_MAP_ID), toCityReviveCell});

    // One request serves these four kinds of map, while the tower defence below has its own.
    const auto quit = send::m_copy_quit_tos;
    LeaveRules::add(Map660001, {only(RUNE_TOWER_MAP_ID), quit});
    LeaveRules::add(CrossLadder, {only(CROSS_QUALIFYING_MAP_ID), quit});
    LeaveRules::add(RedPacketFarming, {isRedPacketFarmingMap, quit});
    LeaveRules::add(BeastHunt, {isBeastHuntMap, quit});

    LeaveRules::add(ExperienceInstance, {only(TOWER_DEFENCE_MAP_ID), send::m_exp_fb_quit_tos});
    addCrossServerExits();
}
