/*
 * Carries a role from one quest to the next and nudges it when it stands idle. The hooks for an
 * accepted, completed or handed-in quest first look for a callback or a special kind of quest, and
 * otherwise send the role on with `autoFindTarget`. A one-second tick counts how long the role has
 * stood still and shows the nudge; whatever interrupts the idling goes through `removeGuideAni`,
 * which also sets the count back. `init` must run first, since it starts the listeners and fills
 * the hooks through which panels, icons and the main screen reach the guide.
 */
#include "features/quests/guide/PlayerGuideModule.h"

#include <algorithm>

#include "config/WorldConstants.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/guide/GuideViews.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "game/battle/BattleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mission.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/Dialogs.h"

namespace {

constexpr double ACCEPT_DELAY = 0.5;
constexpr int64_t PLAYER_GUIDE_MODULE_RETURN_SECONDS = 5;

// The count is tested before it is raised, so with 2 the nudge comes on the third tick: the count
// goes 0 to 1, then 1 to 2, and then 2 is found.
constexpr int NUDGE_AFTER_TICKS = 2;
constexpr int NUDGE_LEVEL_LIMIT = 125;
constexpr int NUDGE_Z = 100;
/// While this one waits for a higher level, the nudge asks the player to level up.
constexpr int64_t LEVEL_UP_MISSION_ID = 10000122;

// One text of the idle nudge. The index is what `removeGuideAniByIndex` compares, so the two
// nudges need different ones.
struct Nudge {
    int index;
    const char* text;
    /// On the screen, from its lower left corner: where the nudge points when the tracker has no line in view.
    Vec2 position;
    /// How far below the middle of the tracker's first line it points.
    float drop;
};
constexpr Nudge GO_ON{1, "点击继续任务", {100, 353}, 0}, LEVEL_UP{2, "点击这里提升等级", {100, 293}, 60};
/// The glow and the pulsing rings around the spot that the nudge points at, and the hand that hangs below and right of
/// it, reach this far to its left: the nudge points this far past the end of the line's words, which stay readable.
constexpr float NUDGE_CLEARANCE = 50;
/// Where a line without words is pointed at, from its left end; and how far from its right end the pointer stays.
constexpr float NUDGE_INSET = 70, NUDGE_END_MARGIN = 4;

/// The tracker stands where the main screen's layout puts it, and shrinks with the screen: the nudge follows its first
/// line, the main quest's.
Vec2 nudgePosition(const Nudge& nudge, const TableView* tracker, const Node& layer) {
    TableCell* line = tracker ? tracker->getCellByIndex(1) : nullptr;
    if (!line || !line->isShown()) return nudge.position;
    const Rect box = line->getWorldBox();
    const Node* words = line->findByName("trackerTitle");
    const float wordsEnd = words && words->isVisible() ? words->getWorldBox().right() : box.x + NUDGE_INSET;
    // The end of the line wins over the clearance. With the line ending at 260, words that end at
    // 180 put the nudge at 230, while words that end at 240 would put it at 290 and it is held at
    // 256.
    const float x = std::min(wordsEnd + NUDGE_CLEARANCE, box.right() - NUDGE_END_MARGIN);
    // The drop is taken off inside the line's own space and converted afterwards, so it shrinks
    // with the tracker on a small screen.
    const float y = line->convertToWorldSpace({0, line->getHeight() / 2 - nudge.drop}).y;
    return layer.convertToNodeSpace({x, y});
}

// The member pointer picks which of the entry's callbacks is wanted. The result is empty both when
// the quest has no entry and when the entry leaves that callback out, so callers test it before
// calling.
std::function<void()> callbackOf(int64_t missionId, std::function<void()> QuestGuideEntry::*moment) {
    const QuestGuideEntry* entry = GuideConfig::entryOf(missionId);
    return entry ? entry->*moment : nullptr;
}

// Without a player in the scene this is false, which makes the tick treat that time as not idle.
bool isStanding() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    return me && me->isStand();
}

bool isMissionInZhuShenZhan() {
    const MissionPtr mission = missionModel().getCurrMainMission();
    const QuestGuideEntry* entry = mission ? GuideConfig::entryOf(mission->id) : nullptr;
    return entry && entry->viewname == "ZhuShenZhanView";
}

/// In the war-god instance of its quest an idle role is not nudged towards the tracker.
bool isGuidedToAutoFight() {
    return GameUtil::isZhanshiFbMap() && isMissionInZhuShenZhan();
}

// All three must hold at every tick, not just when the nudge is first shown: once one fails, the
// tick takes the nudge away.
bool mayNudge() {
    return !dataGlobal().isShenHeFu() && MainUIModel::getInstance().isMissonViewVisible() && playerGuide().isGuideShow;
}

// A callback of the quest's own replaces everything else. Next, three models are left alone, and
// of the rest the role sets off only for quests whose table row says they run by themselves.
void acceptTask(const MissionVO& mission) {
    if (const auto callback = PlayerGuideModule::getMissionAcceptCallback(mission.id)) return callback();
    if (isOneOf(mission.model, {MissionConstant::MODEL_32, MissionConstant::MODEL_8, MissionConstant::MODEL_30}))
        return;
    if (const auto row = gameconfig::mission().find(mission.id); row && row->isAutoDo()) autoFindTarget();
}

void returnFromBounty(const MissionVO& mission) {
    // With this view open it is only told to refresh: there is no countdown, and auto fighting is
    // left as it is.
    if (PanelManager::isViewExist("MissionTaskLoopView")) return dispatchEvent<EventType::SUCCESS_SWEP_UPDATA_VIEW>();
    switchAutoFight(false);
    // The NPC and the flag are copied out of the quest because the dialog calls this seconds
    // later, when the reference may no longer hold. After the first bounty quest the role is
    // carried to the NPC without the talk being opened.
    const auto teleport = [npcId = mission.completeNpcId,
                           opensTalk = mission.id != MissionConstant::FIRST_BOUNTY_MISSION_ID] {
        if (opensTalk) {
            GameUtil::carryToNpcAndOpen(npcId, {}, SceneModule::TRANSFER_QUEST, true);
        } else {
            GameUtil::carryToNpc2(npcId, SceneModule::TRANSFER_QUEST, true);
        }
    };
    // The message spells out the 5 seconds, so it must be changed together with the constant. If
    // the player does nothing, the transfer goes ahead when the time is up.
    ui::createTimeDialog({.time = PLAYER_GUIDE_MODULE_RETURN_SECONDS,
                          .msg = "5秒后自动传送回任务NPC",
                          .cancel = {"取消"},
                          .confirm = {"立即传送", teleport}});
}

}  // namespace

FEATURE_ENTRY(PlayerGuideModule)

void PlayerGuideModule::init() {
    listen<EventType::MAP_ENTER>(&PlayerGuideModule::mapEnterHandler);
    listen<EventType::GAME_ENTER>([this] {
        // Entering the game again must not restart a tick that is already running.
        if (!tick_.running()) tick_ = every(1, &PlayerGuideModule::tick);
    });
    listen<EventType::CHANGE_MAINUI_STATE>(
        [this](const MainUIStateChange& change) { mainUIHidden_ = change.state == MAINUI_STATE_HIDDEN; });
    fillScreenHooks();

    pkModeGuide_.opensOn(EventType::OPEN_CLOSE_PKMODE_GUIDE_PANEL, "allPlist/pkModeGuide.plist");
    listen<EventType::OPEN_CLOSE_DOMINATE_TIP_VIEW>(&PlayerGuideModule::openCloseDominateTipsView);
}

void PlayerGuideModule::openCloseDominateTipsView(const OpenCloseRequest& request) {
    // Taking away the old tip first serves both cases: a request to close is then done, and a
    // second request to open leaves one tip, not two.
    ui::removeSelf(dominateTip_);
    if (request.closes()) return;
    Node& layer = LayerManager::topLayer();
    dominateTip_ =
        ui::addChild(layer, Node::make<DominateViewGuideTip>(), {layer.getWidth() / 2, 249}, anchor::BOTTOM, 11);
}

// Hands the guide's functions to the panels, the main screen and the icons, which call them
// through these slots. Those that capture `this` are wrapped in `guard`; the others look up the
// shared instance when they are called.
void PlayerGuideModule::fillScreenHooks() {
    PanelGuide& panels = PanelGuide::getInstance();
    panels.registerView = [](Node& view, const std::string& name) {
        GuideRegistry::getInstance().registerView(view, name);
    };
    panels.unregisterView = guard([this](Node&, const std::string& name) {
        // While the scene is being left, neither the nudge nor the registry is touched. At other
        // times, a view that goes also ends the idle nudge, which then needs three more ticks to
        // return.
        if (dataGlobal().isSceneViewExit) return;
        removeGuideAni();
        GuideRegistry::getInstance().unregisterView(name);
    });

    mainUIHooks().setGuideObject = [](const std::string& view, Node& node, const std::string& tag) {
        GuideRegistry::getInstance().setGuideObject(view, node, tag);
    };
    mainUIHooks().isMissionInZhuShenZhan = isMissionInZhuShenZhan;
    iconHooks().setIsGuideShow = [](bool shown) { playerGuide().isGuideShow = shown; };
    iconHooks().removeGuideAniByIndex = guard([this](int index) { removeGuideAniByIndex(index); });
}

bool PlayerGuideModule::isInGuideMission() {
    const MissionPtr mission = missionModel().getGuideMission();
    return mission && mission->status() == MissionConstant::STATUS_INDO && GuideConfig::entryOf(mission->id);
}

std::function<void()> PlayerGuideModule::getMissionLinkCallback(int64_t missionId) {
    return callbackOf(missionId, &QuestGuideEntry::link_callback);
}

std::function<void()> PlayerGuideModule::getMissionAcceptCallback(int64_t missionId) {
    return callbackOf(missionId, &QuestGuideEntry::accept_callback);
}

std::function<void()> PlayerGuideModule::getMissionCommitCallback(int64_t missionId) {
    return callbackOf(missionId, &QuestGuideEntry::commit_callback);
}

bool PlayerGuideModule::doAutoFightGuide() {
    return isStanding();
}

void PlayerGuideModule::hookMissionAccept(const MissionPtr& mission) {
    // The shared pointer is copied into the callback, which keeps the quest alive through the
    // delay.
    after(ACCEPT_DELAY, [mission] { acceptTask(*mission); });
}

void PlayerGuideModule::hookMissionFinish(int64_t missionId) {
    // An id that the mission table does not know is ignored, so not even the callback runs.
    if (!gameconfig::mission().find(missionId)) return;
    if (const auto callback = getMissionCommitCallback(missionId)) {
        // The role is put back to its normal state before the callback gives it something new to
        // do.
        if (MyPlayer* me = ElementsManager::justGetMyPlayer()) me->resumeNormal();
        callback();
    } else {
        autoFindTarget();
    }
}

// The branches are tried in order and the first that fits wins, so a finished bounty quest goes
// back to its NPC whatever its model. A bounty quest in another state falls through to the models.
// A quest that fits none of them sends the role on at once, except in a copy map, where it stays
// and fights. Closing the recycling panel comes on top of the branch that is taken.
void PlayerGuideModule::hookMissionCanCommit(const MissionVO& mission) {
    ElementsManager::clearLockedTarget();
    if (mission.model == MissionConstant::MODEL_60) closePanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);

    const bool isBounty =
        mission.type == MissionConstant::MISSION_TYPE_STAR || mission.id == MissionConstant::FIRST_BOUNTY_MISSION_ID;
    if (isBounty && mission.status() == MissionConstant::STATUS_FINISH) {
        returnFromBounty(mission);
    } else if (mission.model == MissionConstant::MODEL_32) {
        closePanel(EventType::OPEN_CLOSE_REALM_VIEW);
        autoFindTarget();
    } else if (mission.model == MissionConstant::MODEL_42) {
        leaveOnceLooted(mission.taskTarget);
    } else if (!GameUtil::isCopyFBMap()) {
        switchAutoFight(false);
        questUntilUnderWay();
    }
    // Set after every branch, because a later arrival in the main city may need it to open the
    // talk.
    handInNpcId_ = mission.completeNpcId;
}

void PlayerGuideModule::leaveOnceLooted(int64_t mapId) {
    const auto walkToGate = [mapId] {
        const Cell gate = GameUtil::zhanshiGatePt(mapId, false);
        SkillModule::mapMove(mapId, gate.x, gate.y, ElementsManager::TYPE_NPC, [] { autoFindTarget(); });
    };
    // Ends an earlier wait, so two completed quests in a row do not send the role to the gate
    // twice.
    awaitingPickUp_.restartLife();
    ::listenAny(&awaitingPickUp_, {EventType::NO_DROP_PICKUP}, [this, walkToGate] {
        // This delay belongs to the module and not to `awaitingPickUp_`, so ending the wait on the
        // next line does not cancel the walk. That line makes the listener work once only.
        after(1, walkToGate);
        awaitingPickUp_.restartLife();
    });
}

/// The first try may come to nothing, as when the role is still in the middle of a blow.
void PlayerGuideModule::questUntilUnderWay() {
    autoFindTarget();
    // A timer left from an earlier quest is stopped, so that one set of tries runs at a time.
    isAutoWay_.stop();
    isAutoWay_ = every(1, [this] {
        const MyPlayer* me = ElementsManager::justGetMyPlayer();
        if (!me) return;
        // Walking means that the try worked, and a copy map needs none. A role that neither walks
        // nor stands, or one held back by an open panel, keeps the timer going and is looked at
        // again a second later.
        if (GameUtil::isCopyFBMap() || me->isWalkOrRun()) {
            isAutoWay_.stop();
        } else if (me->isStand() && !STOP_AUTO_DO_MISSION) {
            autoFindTarget();
        }
    });
}

void PlayerGuideModule::mapEnterHandler() {
    // Auto fighting is switched off on every map, before the checks that apply to the main city
    // alone.
    dispatchEvent<EventType::TO_AUTO_FIGHT>({false});
    if (gameGlobal().map.mapId != MAIN_CITY_MAP_ID || handInNpcId_ <= 0) return;
    const MissionPtr mission = missionModel().getMainMission();
    if (mission && mission->status() == MissionConstant::STATUS_FINISH) GameUtil::findNpcAndOpenInFront(handInNpcId_);
}

// Every reason not to nudge ends in `removeGuideAni`, so the seconds have to be idle ones in a
// row: one tick that finds the role walking starts the count over.
void PlayerGuideModule::tick() {
    const MissionPtr mission = missionModel().getMainMission();
    if (!mission || mainUIHidden_ || !isStanding()) return removeGuideAni();
    // Here the count goes on but no nudge is shown. Once the role is outside, a full count can
    // bring the nudge on the next tick.
    if (isGuidedToAutoFight()) {
        if (!doAutoFightGuide()) return removeGuideAni();
    } else {
        if (!mayNudge()) return removeGuideAni();
        if (idleSeconds_ >= NUDGE_AFTER_TICKS && myRole().level() < NUDGE_LEVEL_LIMIT && !nudge_) showNudge(*mission);
    }
    // The count stops at 2, which is all the test above needs.
    if (idleSeconds_ < NUDGE_AFTER_TICKS) ++idleSeconds_;
}

void PlayerGuideModule::showNudge(const MissionVO& mainMission) {
    // The quest's number is not enough: once 10000122 can be accepted, the player is told to go on
    // with it as with any other quest.
    const bool needsLevel =
        mainMission.id == LEVEL_UP_MISSION_ID && mainMission.status() == MissionConstant::STATUS_CANNOT_ACCEPT;
    const Nudge& nudge = needsLevel ? LEVEL_UP : GO_ON;
    // Kept so that `removeGuideAniByIndex` can tell which of the two texts is up.
    nudgeIndex_ = nudge.index;
    Node& layer = LayerManager::uiLayer();
    const Vec2 position = nudgePosition(nudge, trackerLines.get(), layer);
    // The bubble may stand over the tracker's other lines, but keeps clear of the main quest's words and of the icons
    // and windows beside the tracker.
    TableCell* line = trackerLines ? trackerLines->getCellByIndex(1) : nullptr;
    Node* words = line ? line->findByName("trackerTitle") : nullptr;
    // The words are handed over as the target to keep clear of. When the tracker has no first
    // line, the handle is empty and the nudge stands at its fixed position.
    nudge_ = ui::addChild(
        layer,
        ui::newGuideTip(
            {.say = nudge.text, .keepsClear = true, .target = words ? Handle<Node>(*words) : Handle<Node>()}),
        position, anchor::CENTER, NUDGE_Z);
}

void PlayerGuideModule::removeGuideAni() {
    ui::removeSelf(nudge_);
    // Without this a full count would bring the nudge back on the very next tick.
    idleSeconds_ = 0;
}

void PlayerGuideModule::removeGuideAniByIndex(int index) {
    if (nudge_ && nudgeIndex_ == index) removeGuideAni();
}
