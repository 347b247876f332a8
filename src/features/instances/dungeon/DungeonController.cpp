/*
 * Handles entering, sweeping, rewarding and leaving instances. The server's replies update
 * DungeonModel, above all its `run`, the state of the instance the role is in, and the in-map
 * panels are opened after the state they draw is stored. Leaving goes the other way:
 * quitCurrentMap picks by the current map's kind, id and type whether to change the map, send a
 * quit request or hand over to another feature. Arriving on another map drops the run of the old
 * one.
 */
#include "features/instances/dungeon/DungeonController.h"

#include "base/Geometry.h"
#include "config/InstanceMaps.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/MapExits.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/dungeon/ExpCountUp.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/scene/MapFamilies.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "proto/activity.send.h"
#include "proto/copy.pb.h"
#include "proto/copy.send.h"
#include "proto/exp_fb.pb.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(DungeonController)

namespace {

namespace CopyType = gameconfig::CopyType;

/// The enter reply does not use up an entry of these.
/// The kinds of instance that the quit request leaves. The gated material instances (10) are among them, as the other
/// material instances are: without it their leave button would keep the role inside until the time ran out.
constexpr int64_t COPY_QUIT_TYPES[] = {1, 2, 3, 5, 6, 7, 10, 13};
constexpr Cell MAIN_CITY_RETURN_POINT{63, 89};
constexpr int64_t IDLE_NPC_ID = 10000213;
constexpr int64_t TOWER_DEFENCE_NPC_ID = 10000228;

DungeonModel& dungeonControllerModel() {
    return DungeonModel::getInstance();
}

/// The NPC before whom a shared instance is left; 0 for none.
int64_t exitNpcOf(int64_t mapId) {
    // The guild boss is tested first and so takes precedence over the idle maps.
    if (BossModel::isFamilyBossMapId()) return GUILD_BOSS_NPC_ID;
    return BossModel::isInGuaJiMap(mapId) ? IDLE_NPC_ID : 0;
}

void returnToCity(int64_t npcId = 0) {
    // An NPC found in the table gives the map and the spot to return to. An id that the table
    // lacks leads to the fixed point in the main city.
    if (const auto npc = gameconfig::npcBaseVo().find(npcId)) {
        SceneModule::startChangeMap(npc->mapid(), npc->xpos(), npc->ypos());
    } else {
        SceneModule::startChangeMap(MAIN_CITY_MAP_ID, MAIN_CITY_RETURN_POINT.x, MAIN_CITY_RETURN_POINT.y);
    }
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

bool isCommonInstance(int64_t mapId) {
    return MapFamilies::is(MapFamily::Temple, mapId) || COMMON_INSTANCE_MAPS.contains(mapId);
}

bool isHallOfFame(int64_t mapId) {
    return HALL_OF_FAME_MAPS.contains(mapId);
}

bool isLeftByCopyQuit(int64_t mapId) {
    // Any one of the four tests is enough. The last goes through the tests in the shared hooks, so
    // another feature can add its maps without a change here.
    return mapId == MissionConstant::NEW_FB_ID || contains(LEFT_BY_COPY_QUIT_MAP_IDS, mapId) ||
           DungeonModel::getIsXingHunFB(mapId) ||
           std::ranges::any_of(instanceHooks().leftByCopyQuit, [mapId](const auto& test) { return test(mapId); });
}

}  // namespace

void DungeonController::init() {
    MapFamilies::add(MapFamily::SoloChallenge, [](int64_t mapId) { return SOLO_HALL_MAPS.contains(mapId); });
    WorldEntry::ask(*this, {.name = "m_copy_progress_tos", .send = requestInfoFBEnterNum, .delay = 1});
    // What the in-map panels draw of an instance belongs to its map: gone before the next map's panels open.
    MapPanels::getInstance().arriving.connect(*this, forgetTheMapLeft);
    listen<EventType::CHANGED_MAP>([] { dispatchEvent<EventType::CREAT_FAMILYMAP_TASK_GUIDE>(); });
    listen<EventType::UPDATE_SPARE_TIME>([](const SpareTime& time) {
        // The end time is stored before the panels are asked to show progress, so that a panel
        // opened by this call finds the new value.
        dungeonControllerModel().endTime.set(time.countdown);
        MapPanels::open(gameGlobal().map.mapId, MapPanelCue::Progress);
    });
    listen<EventType::EXP_ADD_ANI_EFF>(ExpCountUp::play);
    addMapExits();
    LeaveRules::add(LeaveRank::AnyOther, {.leave = leaveByButton});
    // The NPC talk and the skill bar reach the instances through these hooks, which are filled
    // here; they need not include this controller.
    npcHooks().requestEnterFB = requestEnterFB;
    npcHooks().m_activity_join_tos = send::m_activity_join_tos;
    skillBarHooks().isInstanceWithoutCountDown = [](int64_t mapId) {
        return DungeonModel::isCailiaoFB(mapId) || DungeonModel::isPersonalFB(mapId) || DungeonModel::isJinjieFB(mapId);
    };

    onMessage(&DungeonController::m_copy_progress_toc);
    onMessage(&DungeonController::m_copy_enter_toc);
    onMessage(&DungeonController::m_copy_sweep_toc);
    onMessage(&DungeonController::m_copy_monster_toc);
    onMessage(&DungeonController::m_copy_quit_toc);
    onMessage(&DungeonController::m_copy_reward_toc);
    // The counts change with the next m_copy_progress_toc.
    onMessage<moxproto::m_copy_buy_toc>([] {});
    // The experience instance's own quit reply says only why it was refused; an accepted quit is answered by
    // m_copy_quit_toc of the map left, which closes the trial's views.
    onMessage<moxproto::m_exp_fb_quit_toc>([] {});
    initSharedMessages();
}

void DungeonController::requestInfoFBEnterNum() {
    send::m_copy_progress_tos();
}

void DungeonController::requestEnterFB(int64_t mapId) {
    send::m_copy_enter_tos(mapId);
}

void DungeonController::requestReward(int rewardType) {
    send::m_copy_reward_tos(rewardType);
}

void DungeonController::requestQuitFB() {
    // The result is dropped: where no rule fits the current map, this request does nothing, unlike
    // leaveByButton, which goes on to its fallbacks.
    quitCurrentMap();
}

// Tries three ways in turn. If quitCurrentMap finds no rule, a map known to the table is still
// left by the general quit request, and a map the table lacks is left for the main city. The
// button therefore always sets off some way out.
void DungeonController::leaveByButton() {
    if (quitCurrentMap()) return;
    if (gameconfig::mapServerVO().find(gameGlobal().map.mapId)) return send::m_copy_quit_tos();
    returnToCity();
}

// Picks one way to leave, and the first rule that fits wins. Returns false, with nothing sent,
// when the map is not in the table or no rule covers it, so the caller can choose a fallback.
bool DungeonController::quitCurrentMap() {
    const int64_t mapId = gameGlobal().map.mapId;
    const auto map = gameconfig::mapServerVO().find(mapId);
    if (!map) return false;
    // Field maps, and kinds numbered below them, need no quit request: the role simply changes to
    // the main city.
    if (map->is_copy() <= MAP_KIND_FIELD) {
        returnToCity();
    } else if (map->is_copy() == MAP_KIND_SHARED_INSTANCE) {
        returnToCity(exitNpcOf(mapId));
    } else if (contains(COPY_QUIT_MAP_IDS, mapId)) {
        // The listed ids come before the common instances and the hall of fame, so a map that is
        // in two of these groups leaves by the copy request.
        send::m_copy_quit_tos();
    } else if (map->is_copy() == MAP_KIND_INSTANCE && isCommonInstance(mapId)) {
        dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
    } else if (map->is_copy() == MAP_KIND_INSTANCE && isHallOfFame(mapId)) {
        callHook(instanceHooks().m_halloffame_fb_quit_tos);
    } else if ((map->is_copy() == MAP_KIND_INSTANCE && isLeftByCopyQuit(mapId)) ||
               contains(COPY_QUIT_TYPES, DungeonModel::copyTypeOf(mapId))) {
        // Reached by an instance map that isLeftByCopyQuit accepts, or by a map whose copy type is
        // in COPY_QUIT_TYPES, whatever its kind.
        send::m_copy_quit_tos();
    } else {
        return false;
    }
    return true;
}

void DungeonController::forgetTheMapLeft(int64_t mapId) {
    dungeonControllerModel().endTime.set(0);
    // A run already stored for the map being entered is kept, as when m_copy_enter_toc was handled
    // before the arrival. Clearing it regardless would lose the monsters and waves just received.
    if (dungeonControllerModel().run->mapId != mapId) dungeonControllerModel().run.set({});
}

void DungeonController::m_copy_progress_toc(const moxproto::m_copy_progress_toc& reply) {
    // The pointer and size are a view into the reply, not a copy, so they hold no longer than the
    // reply itself.
    dungeonControllerModel().saveCopyProgress(
        {reply.enter_list().data(), static_cast<size_t>(reply.enter_list_size())});
    dispatchEvent<EventType::UPDATE_COPY_REMAIN_NUM>();
}

void DungeonController::m_copy_enter_toc(const moxproto::m_copy_enter_toc& reply) {
    const int64_t mapId = reply.map_id();
    // For these maps the entry leaves the stored progress alone and refreshes the mission list
    // instead.
    if (contains(ENTER_COUNT_EXEMPT_MAP_IDS, mapId) || DungeonModel::isPersonalFB(mapId)) {
        dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
    } else {
        dungeonControllerModel().updateCopyProgress(mapId);
    }

    const std::span triples(reply.monster_list().data(), static_cast<size_t>(reply.monster_list_size()));
    // The run is set whole, so nothing of an earlier run remains in it. It must come before the
    // panels open below, since they are opened to show its progress.
    dungeonControllerModel().run.set({mapId, DungeonModel::getMonsterArrHandler(triples), reply.is_rewarded(),
                                      reply.remain_time(), reply.cur_wave_num(), reply.total_wave_num()});
    MapPanels::open(mapId, MapPanelCue::Progress);
    // Ingot instances get one more view, which receives the remaining time as its data.
    if (DungeonModel::copyTypeOf(mapId) == CopyType::INGOT)
        openPanel(EventType::OPEN_CLOSE_SILVERFB_MSG_VIEW, {.data = reply.remain_time()});
}

// Answers two kinds of action. A sweep updates the count and emits `swept`; any other action
// closes the reward view and touches the count just for the valley defence. The valley defence
// also shows its notice and passes the reply on in both cases.
void DungeonController::m_copy_sweep_toc(const moxproto::m_copy_sweep_toc& reply) {
    const bool isSweep = reply.action_type() == SWEEP_RUN;
    const bool isValleyDefence = reply.map_id() == VALLEY_DEFENCE_MAP_ID;
    if (isSweep || isValleyDefence) dungeonControllerModel().updateCopyProgress(reply.map_id());

    if (isSweep) {
        dungeonControllerModel().swept.emit(reply.map_id());
    } else {
        closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
    }
    if (isValleyDefence) {
        NotifyOnScreen::add("扫荡成功！");
        dispatchEvent<EventType::M_COPY_SWEEP_TOC>(reply);
    }
}

void DungeonController::m_copy_monster_toc(const moxproto::m_copy_monster_toc& kill) {
    // The run is edited before the kill is announced, so a listener of `monsterKilled` that reads
    // the run finds this kill already handled.
    dungeonControllerModel().run.edit([&kill](InstanceRun& run) { countKill(run.monsters, kill.typeid_()); });
    dungeonControllerModel().monsterKilled.emit(kill.typeid_());
}

// Puts the screen back after an instance has been left: the normal main interface returns first,
// then listeners learn which map was left, and last the views belonging to the instance close.
void DungeonController::m_copy_quit_toc(const moxproto::m_copy_quit_toc& reply) {
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    // Leaving the tower defence also takes away the boss display and offers the entry view of its
    // NPC again.
    if (reply.map_id() == TOWER_DEFENCE_MAP_ID) {
        BossController::getInstance().removeBossViewElement();
        openPanel(EventType::OPEN_CLOSE_TD_BOSS_ENTRY_VIEW, {.npcid = TOWER_DEFENCE_NPC_ID});
    }
    dungeonControllerModel().left.emit(reply.map_id());
    closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
    closePanel(EventType::OPEN_CLOSE_SILVERFB_MSG_VIEW);
    dispatchEvent<EventType::RECV_M_COPY_FINISH_TOC_EXT>();
    dungeonControllerModel().notifyChanged();
}

void DungeonController::m_copy_reward_toc(const moxproto::m_copy_reward_toc& reply) {
    closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
    // Marks the current run as rewarded, the same flag that m_copy_enter_toc fills from the server
    // on entry.
    dungeonControllerModel().run.edit([](InstanceRun& run) { run.isRewarded = true; });
    dispatchEvent<EventType::REWARD_GET_ONESELF_VIEW>({reply.copy_type()});
    // The tip to leave follows the reward in personal instances and for the SOLO_WITH_CLAIM type;
    // with other types the reward is announced without it.
    if (DungeonModel::isPersonalFB() || reply.copy_type() == CopyType::SOLO_WITH_CLAIM)
        dispatchEvent<EventType::SHOW_GUIDE_TIP_LEAVE>();
}
