#include "features/instances/MapExits.h"

#include "config/WorldConstants.h"
#include "config/derived/Festivals.h"
#include "config/derived/Recharge.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "game/scene/SceneModule.h"
#include "runtime/events/Dispatcher.h"
#include "tables/godswar.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"

namespace {

constexpr int64_t IDLE_MAP_NPC = 10000213, FARMING_NPC = 10000222, ADVANCE_BOSS_NPC = 10000237, CONTEST_NPC = 10000294;
constexpr Cell CITY_SQUARE{63, 89};
constexpr int64_t QUIZ_MAP = 300001, CROSS_LADDER_MAP = 300010;

using MapTest = std::function<bool(int64_t)>;

MapTest between(int64_t first, int64_t last) {
    return [first, last](int64_t map) { return map >= first && map <= last; };
}

MapTest only(int64_t map) {
    return between(map, map);
}

bool isRedPacketFarmingMap(int64_t map) {
    return gameconfig::hongbao_dabao_map().contains(map);
}

bool isBeastHuntMap(int64_t map) {
    return gameconfig::jieri2_shoulienianshouMaps().contains(map);
}

bool isGodsWarMap(int64_t map) {
    return gameconfig::godswar().find(map).has_value();
}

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
    LeaveRules::add(IdleFarming, {BossModel::isInGuaJiMap, toIdleMapNpc});
    LeaveRules::add(NewcomerFarming, {BossModel::isInNewerDaBaoFbMap, toFarmingNpcsMap});
    LeaveRules::add(VipFarming, {BossModel::isInVipDaBaoMap, toFarmingNpcsMap});
    LeaveRules::add(GodsWar, {isGodsWarMap, [] { toSquareOf(MAIN_CITY_MAP_ID); }});
    LeaveRules::add(Maps850001, {between(850001, 850008), [] { toCityNpc(ADVANCE_BOSS_NPC); }});
    LeaveRules::add(Map890001, {only(890001), [] { toCityNpc(CONTEST_NPC); }});
    LeaveRules::add(Map915001, {only(915001), toCityReviveCell});

    const auto quit = BossController::m_copy_quit_tos;
    LeaveRules::add(Map660001, {only(660001), quit});
    LeaveRules::add(CrossLadder, {only(CROSS_LADDER_MAP), quit});
    LeaveRules::add(RedPacketFarming, {isRedPacketFarmingMap, quit});
    LeaveRules::add(BeastHunt, {isBeastHuntMap, quit});
}
