/*
 * Shows the trial ring held in trialModel() and sends the player's choices to the server. build()
 * places the widgets once, then showRing() fills them, and fills them again each time
 * UPDATE_MISSION_TRIAL_VIEW arrives. The buttons change nothing locally: they send a request or
 * open a dialog, and the server's answer reaches the model through TrialController.
 */
#include "features/quests/trial/MissionTrialView.h"

#include <fmt/format.h>

#include "features/quests/trial/TrialController.h"
#include "features/quests/trial/TrialModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/round_mission.send.h"
#include "tables/round_mission.h"

namespace {

constexpr int64_t COMPLETION_OF_TRIAL = 2;
constexpr size_t REWARDS_IN_A_ROW = 6;

// A reference into the model, fetched anew at each use, so a press acts on the record of that
// moment and not on the one drawn.
const TrialModel::Record& ring() {
    return trialModel().getTrialMission();
}

void claim() {
    if (ring().task_state() != MissionConstant::STATUS_FINISH) return ui::showTip("当前无奖励可领取");
    send::m_round_mission_do_tos(ring().task_id(), TrialController::OP_CLAIM, 0);
}

void completeAtOnce() {
    // The current ring counts as still to do, hence the + 1: on ring 3 of 10 the dialog offers 8.
    openPanel<EventType::OPEN_CLOSE_TREASURE_HUNTER_COMPLETE_VIEW>(
        {.maxNum = int64_t{ring().max_round()} - ring().current_round() + 1, .taskId = ring().task_id()},
        {.type = COMPLETION_OF_TRIAL});
}

}  // namespace

void MissionTrialView::build() {
    setTitleTxt("无 尽 试 炼");
    place("reward", ui::newRewardStrip({}, {.limit = REWARDS_IN_A_ROW}));
    place("milestoneReward", ui::newRewardStrip({}, {.limit = REWARDS_IN_A_ROW}));
    place("accept", ui::newGreen1Button("接受任务", [this] { accept(); }));
    place("claim", ui::newGreen1Button("领取奖励", claim));
    place("complete", ui::newBlueButton("直接完成", completeAtOnce));
    listen<EventType::UPDATE_MISSION_TRIAL_VIEW>(&MissionTrialView::showRing);
    showRing();
}

void MissionTrialView::showRing() {
    // Task id 0 means the chain is over, so there is nothing to draw and the panel closes itself.
    if (!trialModel().hasTask()) {
        ui::showTip("恭喜完成所有任务");
        return close();
    }
    const auto task = gameconfig::round_mission().find(ring().task_id());
    setText("round", fmt::format("第{}环", ring().current_round()));
    setHtml("describe", HtmlUtil::fromDesign(task ? task->describe() : ""));
    get<RewardStrip>("reward").show(GameUtil::toItems(ring().reward()));
    get<RewardStrip>("milestoneReward").show(GameUtil::toItems(ring().reward2()));
    // Counts finished rings, not the current one: on ring 1 with the milestone at 5 it reads 0/5.
    setText("milestone", fmt::format("（{}/{}）", int64_t{ring().current_round()} - 1, ring().next_round()));
    setShown({"milestoneTitle", "milestone"}, !ring().reward2().empty());
    get<UIButton>("accept").setGrey(ring().task_state() != MissionConstant::STATUS_ACCEPT);
    // Still answers a press while grey, which is how claim() gets to show its tip.
    get<UIButton>("claim").setGreyEffect(ring().task_state() != MissionConstant::STATUS_FINISH);
}

void MissionTrialView::accept() {
    send::m_round_mission_do_tos(ring().task_id(), TrialController::OP_ACCEPT, 0);
    close();
}
