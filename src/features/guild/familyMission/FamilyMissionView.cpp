/*
 * Draws the guild's mission cards and the post rewards from the guild model and the config tables.
 * A tap on a claim sends a request through the guild controller and changes nothing on screen
 * itself; the views draw again when the model's events and watched values report a change. Both
 * views first draw what the model already holds.
 */
#include "features/guild/familyMission/FamilyMissionView.h"

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/familyMission/FamilyMissionController.h"
#include "game/jump/ConfigEvents.h"
#include "game/scene/Travel.h"
#include "tables/family_mission.h"
#include "tables/family_mission_job.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/Labels.h"

namespace {

/// From the name's left edge to the card's button, which stands centred at 358 and is 164 wide, within the card.
constexpr float NAME_WIDTH = 160;

constexpr int64_t FAMILY_MISSION_VIEW_HELP_TEXT_ID = 109;

FamilyModel& familyMissionViewModel() {
    return FamilyModel::getInstance();
}

bool anyJobRewardReady() {
    const auto& rewards = familyMissionViewModel().getFamilyJobRewardData();
    return std::any_of(rewards.begin(), rewards.end(), [](const auto& r) { return r.status() == CLAIM_CLAIMABLE; });
}

void claimJobReward(const moxproto::p_family_job_reward& reward) {
    // Only a claimable reward costs a request; the other states are answered on the spot with a
    // tip.
    switch (reward.status()) {
        case CLAIM_CLAIMABLE: return FamilyController::m_family_job_reward_fetch_tos(reward.id());
        case CLAIM_CLAIMED: return ui::showTip("当前已经领取过职位奖励了，请明天再来");
        default: return ui::showTip("职位不符或无奖励可领取");
    }
}

/// The server's entry for a post row; matched by id, so a missing or extra entry moves no other row.
const moxproto::p_family_job_reward* rewardOf(int64_t rowIndex) {
    // The result points into the model's list, so callers use it at once and do not keep it past
    // an update. Null means the server sent no entry for that post.
    for (const auto& reward : familyMissionViewModel().getFamilyJobRewardData())
        if (reward.id() == rowIndex) return &reward;
    return nullptr;
}

}  // namespace

void FamilyMissionView::goTo(int64_t missionId) {
    const auto row = gameconfig::family_mission().find(missionId);
    // This return comes before the panel is closed, so a mission that leads nowhere leaves the
    // player where they were.
    if (!row || !row->command_mobile()) return;
    const config::Jump command = row->command_mobile();
    closeFamilyView("my");
    // A command of another kind, or an "npc" one without arguments, does no more than close the
    // panel.
    if (command.kind == "npc" && !command.args.empty()) return GameUtil::findNpcAndOpen(command.args.front());
    if (command.kind == "open") jumpTo(command);
}

void FamilyMissionView::build() {
    place("help", ui::newHelpButton(FAMILY_MISSION_VIEW_HELP_TEXT_ID));
    auto& jobs = place("jobReward",
                       ui::newBlueButton("职位奖励", [] { FamilyMissionController::getInstance().openJobRewards(); }));
    // The callback holds the button by reference, so the button must stay in this layer for as
    // long as the watch runs. The list below has the same tie.
    watch(familyMissionViewModel().missionJobReward, [&jobs] { ui::setRedPoint(jobs, anyJobRewardReady(), "N"); });
    ui::setRedPoint(jobs, anyJobRewardReady(), "N");
    auto& list = place("list", ui::newList<FamilyMission>(
                                   {.cell = "FamilyMissionView.card", .columns = 2, .gap = 6},
                                   [this](TableCell& card, const FamilyMission& mission) { fillCard(card, mission); }));
    const auto redraw = [&list] { list.show(familyMissionViewModel().getFamilyMissionData()); };
    redraw();
    listen<EventType::FAMILY_MISSION_DATA_UPDATA>(redraw);
    watch(familyMissionViewModel().selfPage, [this](int kind) {
        if (kind == FAMILY_MY_CONTRIBUTION) showContribution();
    });
    // The contribution belongs to the player's member entry, so news of the guild can change it as
    // well as news of the own page.
    watch(familyMissionViewModel().familyInfo, [this] { showContribution(); });
    showContribution();
}

void FamilyMissionView::showContribution() {
    setText("contribution", "贡献度：" + text::number(familyMissionViewModel().myMemberContribution()));
}

void FamilyMissionView::fillCard(TableCell& card, const FamilyMission& mission) {
    // A mission missing from the table still gets a card, with an empty name and a reward of 0.
    const auto row = gameconfig::family_mission().find(mission.id);
    card.setPicture("icon", "#family/task" + (row ? row->icon() : std::string()) + ".png");
    // The longest names, the recycling missions', are drawn smaller to stand clear of the button.
    ui::shrinkToFit(card.setText("name", row ? row->name() : ""), NAME_WIDTH);
    card.setText("reward", "奖励: " + text::number(row ? row->reward() : 0) + "贡献度");
    card.setText("progress", "进度: " + text::number(mission.curr_num) + "/" + text::number(mission.target_num));
    // The buttons keep a copy of the id, since the mission passed in may be gone by the time of
    // the tap.
    const int64_t id = mission.id;
    // Status 1 can be claimed and 0 is still under way; any other value, such as the -1 of a
    // claimed mission, gets the grey button without an action.
    if (mission.status == 1) {
        card.place("go", ui::newGreen2Button("领 奖", [id] { FamilyController::m_family_mission_fetch_tos(id); }))
            .kind(ButtonKind::Claims);
    } else if (mission.status == 0) {
        card.place("go", ui::newYellow2Button("前 往", [id] { goTo(id); }));
    } else {
        card.place("go", ui::newGreen2Button("已领奖", {})).setGrey(true);
    }
}

void FamilyJobRewardView::build() {
    setTitleTxt("职位奖励");
    const auto fill = [](TableCell& cell, const gameconfig::family_mission_jobRow& job) {
        const auto* reward = rewardOf(job.index());
        cell.setPicture("post", "#family/post" + text::number(job.type()) + ".png");
        cell.setText("reward", "奖励: " + text::number(job.reward()) + "贡献度");
        cell.setText("left",
                     "剩余: " + text::number(reward ? reward->remain_num() : 0) + "/" + text::number(job.num()));
        cell.place("claim", ui::newGreen2Button("领 取",
                                                [index = job.index()] {
                                                    // The entry is looked up at the tap and not when the
                                                    // row is drawn, so a reward taken meanwhile gives
                                                    // the tip instead of another request.
                                                    if (const auto* now = rewardOf(index)) return claimJobReward(*now);
                                                    ui::showTip("职位不符或无奖励可领取");
                                                }))
            .kind(ButtonKind::Claims);
    };
    auto& list =
        place("list", ui::newList<gameconfig::family_mission_jobRow>({.cell = "FamilyJobRewardView.row"}, fill));
    // The rows come from the table, so every post is listed even before the server has answered.
    const auto refill = [&list] { list.show(gameconfig::family_mission_job()); };
    refill();
    listen<EventType::FAMILY_MISSION_JOB_REWARD_UPDATA>(refill);
    // Asked last, when the listener is in place: the reply then fills the rows again with current
    // numbers.
    FamilyController::m_family_job_reward_info_tos();
}
