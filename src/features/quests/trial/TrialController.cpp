/*
 * Carries the trial between server, model, panel and map. Each message is stored in trialModel()
 * first and announced afterwards, because the tracker and the panel read the model when they
 * redraw. An accepted ring takes the role to its monster; a finished one stops the automatic fight
 * and starts a countdown that brings the role back to the NPC, where the panel opens again. The
 * countdown and its box live separately, so either can end before the other.
 */
#include "features/quests/trial/TrialController.h"

#include "base/Text.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "features/quests/trial/MissionTrialView.h"
#include "features/quests/trial/TrialModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/Grid.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/util/OpenGate.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/round_mission_reward.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(TrialController)

namespace {

constexpr int TRIAL_CONTROLLER_RETURN_SECONDS = 5;
constexpr float COUNT_HEIGHT = 122;

// Brings the role to the NPC by carryTo if it can fly and by mapMove otherwise. Both get the same
// callback, which opens the trial panel. Without a row for the NPC nothing happens.
void returnToNpc() {
    const auto npc = gameconfig::npcBaseVo().find(MissionConstant::TRIAL_NPC_ID);
    if (!npc) return;
    const auto openTrial = [] { openPanel(EventType::OPEN_CLOSE_MISSION_TRIAL_VIEW); };
    if (Helper::isMyRoleCanFly()) return GameUtil::carryTo(npc->mapid(), toCell(npc->xpos(), npc->ypos()), openTrial);
    SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC, openTrial);
}

/// The NPC's function: the panel, once the server is old enough and the role reborn enough to take tasks.
void openTrial(const NpcFunctionArgs&) {
    // The first reward row sets the entry conditions for the whole trial.
    const auto first = gameconfig::round_mission_reward().at(1);
    const bool dayReached = GameUtil::isServerDayReached(first.open_day());
    // The conditions are tested before the task, so a role that falls short learns what it needs
    // rather than that no task is there.
    if (myRole().grade() < first.jingjie() || !dayReached) {
        ui::showTip(
            HtmlUtil::fill("条件不足，开服第%d天、转生等级达到%d转才可领取任务", {first.open_day(), first.jingjie()}));
    } else if (!trialModel().hasTask()) {
        ui::showTip("暂时没有任务可接");
    } else {
        openPanel(EventType::OPEN_CLOSE_MISSION_TRIAL_VIEW);
    }
}

void refreshTracker() {
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
}

}  // namespace

void TrialController::init() {
    onMessage(&TrialController::m_round_mission_info_toc);
    onMessage(&TrialController::m_round_mission_update_toc);
    onMessage(&TrialController::m_round_mission_do_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_MISSION_TRIAL_VIEW, "allPlist/trial.plist");
    NpcTalkModel::getInstance().add("289", {"无尽试炼", openTrial});
}

void TrialController::m_round_mission_info_toc(const moxproto::m_round_mission_info_toc& message) {
    // Must come before the events below, since showRing() reads the model and closes the panel if
    // the task id is 0.
    trialModel().setTrialMission(message);
    refreshTracker();
    dispatchEvent<EventType::UPDATE_MISSION_TRIAL_VIEW>();
    // The dialog was opened with a ring count and task id taken from the previous record, so it
    // must not outlive it.
    closePanel(EventType::OPEN_CLOSE_TREASURE_HUNTER_COMPLETE_VIEW);
}

void TrialController::m_round_mission_update_toc(const moxproto::m_round_mission_update_toc& message) {
    trialModel().setTrialMissionProgress(message.progress(), message.task_state());
    refreshTracker();
    // Ordinary progress ends here; only the update that finishes the ring goes on to offer the
    // return.
    if (message.task_state() != MissionConstant::STATUS_FINISH) return;
    switchAutoFight(false);
    offerReturn();
}

void TrialController::m_round_mission_do_toc(const moxproto::m_round_mission_do_toc& reply) {
    // A refused request leaves the stored state as it was.
    if (reply.error_code() != 0) return;
    trialModel().setTrialMissionState(reply.task_state());
    const auto target = gameconfig::monsterVO().find(trialModel().getTrialMission().target_id());
    // Only an accepted ring is under way. The reply to a claim already carries the state of the
    // next ring, which waits to be accepted, so it moves nobody.
    if (reply.task_state() == MissionConstant::STATUS_INDO && target)
        GameUtil::carryToMonster(target->findMapName(), target->typeid_());
    refreshTracker();
}

// Opens the box and starts the count. Any earlier offer is ended first, so a second finishing
// update restarts the count instead of leaving two boxes.
void TrialController::offerReturn() {
    endOffer();
    const auto stay = guard([this] { returnCount_.stop(); });
    const auto leave = guard([this] {
        returnCount_.stop();
        returnToNpc();
    });
    AlertView& box = ui::createAlertView({.desc = "5秒后自动传送回任务NPC",
                                          .btns = {{"", stay}, {"立即传送", leave}},
                                          .alertTag = "trialNPC",
                                          .needCheckBox = false});
    // Kept so that endOffer() can close the box when the count ends or a new offer replaces it.
    returnBox_ = box;
    const Handle<Label> count =
        ui::addChild(box, ui::newLabel(text::number(TRIAL_CONTROLLER_RETURN_SECONDS), 28, ui::color::green),
                     {box.getWidth() / 2, COUNT_HEIGHT}, anchor::CENTER);
    // The count is not the box's: it runs on when the box is merely closed.
    returnCount_.lasting(TRIAL_CONTROLLER_RETURN_SECONDS, {.onSecond =
                                                               [count](int64_t left) {
                                                                   // The label goes with its box while the count may
                                                                   // run on, so the handle is tested at each second.
                                                                   if (count) count->setString(text::number(left));
                                                               },
                                                           .onEnd =
                                                               [this] {
                                                                   // The box may still be open when the time is up; it
                                                                   // is closed before the role leaves.
                                                                   endOffer();
                                                                   returnToNpc();
                                                               }});
}

void TrialController::endOffer() {
    returnCount_.stop();
    // Empty if the box has already gone, in which case stopping the count was all there was to do.
    if (returnBox_) returnBox_->closeHandler();
}
