/*
 * Links the quest messages to the model, the panels and the automatic play in AutoMission. init
 * registers everything; after that, list, update and listener messages are written to missionModel
 * before anything that reads the quests back from it. Requests leave through sendMissionDo and are
 * answered in m_mission_do_toc, where the previous status tells an accepted quest from one handed
 * in. Map changes start and stop a timer that watches one kind of instance, with instanceCleared_
 * carrying the news from the event to the timer.
 */
#include "features/quests/mission/MissionController.h"

#include "base/Log.h"
#include "config/WorldConstants.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/mission/dialogs/MissionDialogs.h"
#include "features/quests/mission/links/FlyShoe.h"
#include "features/quests/mission/tracker/MainUIMissionView.h"
#include "game/battle/BattleModule.h"
#include "game/battle/Targeting.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/NpcElement.h"
#include "proto/mission.pb.h"
#include "proto/mission.send.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mission.h"
#include "tables/monsterVO.h"
#include "tables/systemOpenLevel.h"

FEATURE_ENTRY(MissionController)

namespace {

// Key of the systemOpenLevel row whose openLevel is the first level that no longer counts as a
// newcomer's.
constexpr int64_t OPEN_LEVEL_ROW_NEW_PLAYER = 9;
/// From this level on the next bounty is offered as soon as one is handed in.
constexpr int BOUNTY_LOOP_LEVEL = 80;
// An exclusive bound: the hint can appear at a count of 0 to 4, not at 5.
constexpr int64_t KILLS_WITH_HINT = 5;
constexpr double RESUME_SECONDS = 2;

bool isNewPlayerLevel() {
    return myRole().level() < gameconfig::systemOpenLevel().at(OPEN_LEVEL_ROW_NEW_PLAYER).openLevel();
}

/// A newcomer fights by itself for as long as a kill goal is open; others are told how to.
void helpWithKills(const moxproto::p_mission_listener& goal) {
    // A FIND_NPC goal may hold a monster's id as its value, and is then treated as a kill goal
    // too.
    const bool seeksMonster =
        goal.type() == MissionConstant::LISTENER_TYPE_FIND_NPC && gameconfig::monsterVO().find(goal.value());
    if (!seeksMonster && goal.type() != MissionConstant::LISTENER_TYPE_MONSTOR) return;
    const bool open = goal.current_num() < goal.need_num();
    // At 3 of 10 a newcomer's auto fight is switched on, at 10 of 10 it is switched off. Newcomers
    // never reach the hint below.
    if (isNewPlayerLevel()) return switchAutoFight(open);
    if (seeksMonster && open && goal.need_num() > 1 && goal.current_num() < KILLS_WITH_HINT &&
        !BattleModule::isAutoFight())
        ui::showTip("快捷栏的‘挂机’可自动打怪");
}

// setStatus comes first because it supplies the quest that the guide and the journey work on; when
// it gives none, nothing further happens.
void onAccepted(const moxproto::m_mission_do_toc& reply) {
    const MissionPtr mission = missionModel().setStatus(reply.id(), reply.current_status(), reply.pre_status());
    if (!mission) return;
    playerGuide().hookMissionAccept(mission);
    AutoMission::setOutAfterAccepting(mission->id);
    if (mission->id == MissionConstant::MAP_GUIDE_MISSION_ID) MainUIModel::getInstance().guideOpenMapPanel.emit();
}

void offerNextBounty() {
    closePanel(EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW);
    const auto bounties = missionModel().getNpcMissionIDListSorted(MissionConstant::BOUNTY_NPC_ID);
    if (bounties.empty() || myRole().level() < BOUNTY_LOOP_LEVEL) return;
    // Only the first quest of the sorted list is considered: if it has maxTimes 10 and succTimes
    // 10, nothing opens, whatever comes after it. The request passes through needsDialog, which
    // sends a STAR quest on to the loop panel.
    if (const MissionPtr& next = bounties.front(); next->maxTimes > next->succTimes)
        openPanel<EventType::OPEN_CLOSE_MISSION_VIEW>(next, {.npcid = MissionConstant::BOUNTY_NPC_ID});
}

// The map guide quest and STAR quests have their own follow-up and do not reach hookMissionFinish.
void onHandedIn(gameconfig::missionRow row) {
    if (row.id() == MissionConstant::MAP_GUIDE_MISSION_ID) {
        dataGlobal().isGuideOpenMapPanel = false;
    } else if (row.type() == MissionConstant::MISSION_TYPE_STAR) {
        offerNextBounty();
    } else {
        PlayerGuideModule::hookMissionFinish(row.id());
    }
}

// The row found through currenttaskid decides, not the row of the quest itself; without such a row
// the answer is false.
bool followsOnByItself(const MissionVO& mission) {
    const auto before = gameconfig::mission().find(mission.currenttaskid);
    return mission.status() == MissionConstant::STATUS_ACCEPT && before && before->isAutoAccepetNext();
}

/// Deals with the quests that have another panel than the dialog, or none. True for the rest.
bool needsDialog(const OpenCloseRequest& request) {
    const MissionPtr mission = optionsOf<EventType::OPEN_CLOSE_MISSION_VIEW>(request);
    if (!mission) return false;
    if (mission->type == MissionConstant::MISSION_TYPE_SPECIAL) {
        MissionController::sendMissionDo(mission->id);
    } else if (request.npcid == MissionConstant::CREATE_GIFT_NPC_ID &&
               mission->id == MissionConstant::CREATE_GIFT_MISSION_ID &&
               mission->status() == MissionConstant::STATUS_FINISH) {
        openPanel<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(mission, {.id = mission->id});
    } else if (mission->type == MissionConstant::MISSION_TYPE_STAR) {
        openPanel<EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW>(mission);
    } else if (!isOneOf(mission->model, {MissionConstant::MODEL_29, MissionConstant::MODEL_31})) {
        // MODEL_29 and MODEL_31 quests bypass this branch and end in false, with no panel opened
        // and nothing sent.
        if (!followsOnByItself(*mission)) return true;
        MissionController::sendMissionDo(mission->id);
    }
    return false;
}

// Goes straight to the gift panel and does not look at the quest's status, whereas needsDialog
// asks for STATUS_FINISH and the gift NPC.
void offerCreationGift() {
    const MissionPtr main = missionModel().getMainMission();
    if (myRole().level() == 1 && gameGlobal().map.mapId == MAIN_CITY_MAP_ID && main &&
        main->id == MissionConstant::CREATE_GIFT_MISSION_ID)
        openPanel<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(main, {.id = main->id});
}

}  // namespace

void MissionController::init() {
    WorldEntry::ask(*this, {"m_mission_list_tos", requestMissionList});
    listen<EventType::CHANGED_MAP>(&MissionController::mapChangeHandler);
    // After CHANGED_MAP, on which the instances bring back the main screen that the gift is to hide.
    listen<EventType::CHANGED_MAP_A>(offerCreationGift);
    listen<EventType::ROLE_LEVEL_CHANGED>(&MissionController::levelChangeHandler);
    // Only sets the flag; watchWarGodInstance acts on it at its next tick, and mapChangeHandler
    // resets it on entering such an instance.
    listenAny({EventType::SHOW_GUIDE_TIP_LEAVE}, [this] { instanceCleared_ = true; });

    onMessage(&MissionController::mission_listHandler);
    onMessage(&MissionController::m_mission_update_toc);
    onMessage(&MissionController::mission_listenerHandler);
    onMessage(&MissionController::m_mission_do_toc);
    onMessage(&MissionController::mission_starHandler);
    onMessage<moxproto::m_mission_vs_toc>(
        [](const moxproto::m_mission_vs_toc& message) { missionModel().mission_version = message.version(); });
    onMessage<moxproto::m_mission_delegate_toc>([] { gprint("m_mission_delegate_toc"); });
    // This handler and the next have empty bodies, so their messages change nothing here.
    onMessage<moxproto::m_guid_step_toc>([] {});
    onMessage<moxproto::m_mission_fb1_enter_toc>([] {});

    sceneHooks().getNpcMissionStaus = [](int64_t npcId) { return missionModel().getNpcMissionStaus(npcId); };
    // A quest change may concern an NPC that is not among the present elements, hence the null
    // check before its sign is refreshed.
    missionModel().npcMissionsChanged.connect(*this, [](int64_t npcId) {
        if (NpcElement* npc = ElementsManager::getNpcByKey(npcId)) npc->checkNpcSign();
    });
    initPanels();
}

void MissionController::initPanels() {
    mainUIParts().questTracker = [] { return Node::make<MainUIMissionView>(); };
    dialog_.opensOn(
        EventType::OPEN_CLOSE_MISSION_VIEW,
        {.picturesAhead = MissionView::picturesAhead, .gate = needsDialog, .layer = LayerManager::topLayer});
    // The event can come while no dialog exists, since autoFindTarget asks for the close at each
    // step it takes.
    listenPanel(this, EventType::CLOSE_MISSION_VIEW, [this](const OpenCloseRequest&) {
        if (MissionView* dialog = dialog_.get()) dialog->handle_mission();
    });
    acceptPanel_.opensOn(EventType::OPEN_CLOSE_MISSION_ACCEPT_VIEW, "allPlist/jingYanRenWu.plist");
    // Used as a gate for its side effect: it clears the view first, then returns true so that the
    // prompt still opens.
    const auto clearStack = [](const OpenCloseRequest&) {
        PanelManager::clearView();
        return true;
    };
    enterPrompt_.opensOn(EventType::OPEN_CLOSE_AUTO_MISSION_FBENTER_VIEW,
                         {.gate = clearStack, .layer = LayerManager::topLayer});
}

void MissionController::requestMissionList() {
    send::m_mission_list_tos();
}

// Notes the quest as being done as soon as the request is out; m_mission_do_toc resets the id to 0
// when a successful reply gives STATUS_FINISH as the current status.
void MissionController::sendMissionDo(int64_t missionId, int option) {
    send::m_mission_do_tos(missionId, option);
    missionModel()._doingMissionID = missionId;
}

// The delayed step is not forced, so it does nothing if the role is in auto fight when the 2
// seconds are over.
void MissionController::handInBounty(int64_t missionId, int option) {
    sendMissionDo(missionId, option);
    after(RESUME_SECONDS, [] { autoFindTarget(); });
}

void MissionController::mission_listHandler(const moxproto::m_mission_list_toc& reply) {
    if (reply.code() != 0) return ui::showTip("系统异常");
    missionModel().initMissionList(reply);
}

void MissionController::m_mission_update_toc(const moxproto::m_mission_update_toc& message) {
    // The model must be current before taskCompleteAuto runs, because that takes only the ids from
    // the message and looks the quests up in the model.
    missionModel().updateMissionList(message);
    taskCompleteAuto(message);
}

/// Hands in what has been finished and hands itself in, then runs the callback that waited for it.
void MissionController::taskCompleteAuto(const moxproto::m_mission_update_toc& message) {
    for (const auto& info : message.update_mission_list())
        AutoMission::handInIfDue(missionModel().getListMission(info.id()));
    // The member is emptied before the call, so the callback runs once, and one that it sets
    // itself is kept for the next update.
    callHook(std::exchange(taskCompleteAutoCallBack_, nullptr), MissionConstant::BOUNTY_NPC_ID);
}

void MissionController::mission_listenerHandler(const moxproto::m_mission_listener_toc& message) {
    if (message.code() != 0) return;
    missionModel().updateListener(message.mission_id(), message.listener());
    helpWithKills(message.listener());
}

// The sweep event goes out before the row is looked up, so it does not depend on the quest having
// one. The previous status then picks the follow-up: ACCEPT means the quest was just taken, FINISH
// that it was handed in, and other values lead to neither.
void MissionController::m_mission_do_toc(const moxproto::m_mission_do_toc& reply) {
    if (reply.code() != 0) return;
    if (isOneOf(reply.option(), {MissionConstant::MISSION_OPTION_SWEEP, MissionConstant::MISSION_OPTION_MULTI_REWARD,
                                 MissionConstant::MISSION_OPTION_MULTI_REWARD_FESTIVAL}))
        dispatchEvent<EventType::SUCCESS_SWEP_UPDATA_VIEW>();
    if (reply.current_status() == MissionConstant::STATUS_FINISH) missionModel()._doingMissionID = 0;
    const auto row = gameconfig::mission().find(reply.id());
    if (!row) return;
    if (reply.pre_status() == MissionConstant::STATUS_ACCEPT) onAccepted(reply);
    if (reply.pre_status() == MissionConstant::STATUS_FINISH) onHandedIn(*row);
}

void MissionController::mission_starHandler(const moxproto::m_mission_star_toc& reply) {
    missionModel().updateMissionStar(reply.id(), reply.star());
    ui::showTip(HtmlUtil::format("刷新成功，当前任务为{}星", reply.star()));
}

void MissionController::mapChangeHandler() {
    // Stopped on each map change, so that a watch begun in one instance does not go on in the next
    // map.
    warGodTimer_.stop();
    if (GameUtil::isZhanshiFbMap()) {
        // A flag left from an earlier instance would otherwise let the first tick end the fight at
        // once.
        instanceCleared_ = false;
        switchAutoFight(true);
        warGodTimer_ = every(1, &MissionController::watchWarGodInstance);
    }
    if (GameUtil::isAutoFightMap()) switchAutoFight(true);
    FlyShoe::getInstance().setFeiXieState();
}

/// Once the instance is cleared and its spoils are picked up, the main line goes on.
void MissionController::watchWarGodInstance() {
    if (!instanceCleared_) return;
    // Without a main quest the watch only logs and tries again at the next tick, leaving auto
    // fight on.
    if (!missionModel().getMainMission()) return gprint("当前暂无主线任务?{}", gameGlobal().map.mapId);
    if (GameUtil::isCanAutoPick() && ElementsManager::getOneDropByDistance()) return;
    // Must come before autoFindTarget, which returns at once during auto fight unless forced. The
    // timer is not stopped here, so both calls repeat at later ticks until the map changes.
    switchAutoFight(false);
    autoFindTarget();
}

// Acts only on the step that crosses the leave level. If that level were 10, going from 9 to 10 or
// from 8 to 12 would count, but 10 to 11 would not.
void MissionController::levelChangeHandler(const RoleFieldChange& change) {
    if (gameGlobal().map.mapId != MissionConstant::NEW_FB_ID) return;
    if (change.oldValue >= MissionConstant::NEW_FB_LEAVE_LEVEL || change.newValue < MissionConstant::NEW_FB_LEAVE_LEVEL)
        return;
    DungeonController::requestQuitFB();
    // Ends the listening after the first request to quit; a crossing on another map returns
    // earlier and leaves the listener in place.
    stopListening(this, EventType::ROLE_LEVEL_CHANGED);
}
