/*
 * Shows one trial quest and offers the step that its status allows. The quest comes as
 * HeroTrialOptions in the open request; the constructor copies it, and build and both button
 * handlers read that copy, so a later change of status does not reach an open panel. Accepting and
 * handing in go through MissionController, while entering an accepted trial sends a message of its
 * own.
 */
#include "features/instances/heroTrial/HeroFBEntryView.h"

#include "base/Text.h"
#include "config/MissionConstant.h"
#include "features/instances/heroTrial/HeroTrialController.h"
#include "features/quests/mission/MissionController.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/exam.send.h"
#include "tables/mission.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/MultiLabel.h"

namespace {
constexpr int64_t REWARD_ITEM_ID = 2000010;
// The names differ on purpose of reading: a quest at STATUS_ACCEPT is treated here as not yet
// accepted, and one at STATUS_INDO as accepted.
constexpr int UNACCEPT = MissionConstant::STATUS_ACCEPT, ACCEPT = MissionConstant::STATUS_INDO,
              COMPLETE = MissionConstant::STATUS_FINISH;
}  // namespace

HeroFBEntryView::HeroFBEntryView(const OpenCloseRequest& request) {
    // The pointer form of any_cast gives null if the options hold another type, and trial_ then
    // keeps its defaults.
    if (const auto* trial = std::any_cast<HeroTrialOptions>(&request.options)) trial_ = *trial;
}

void HeroFBEntryView::build() {
    setTitleTxt("英雄试炼");
    place("reward", ui::newGoodsIcon({REWARD_ITEM_ID, 1}));
    setText("rewardName", GameUtil::getItemName(REWARD_ITEM_ID));

    const auto quest = gameconfig::mission().find(trial_.id);
    // An unknown quest leaves the title and the reward on the panel, with no button.
    if (!quest) return;
    setText("name", quest->displayName());
    place("level", ui::newValueLabel("进入等级:", text::number(trial_.accept_level)));
    setHtml("condition", "通关条件:" + HtmlUtil::fromDesign(quest->depict()));
    if (isOneOf(trial_.current_status, {UNACCEPT, ACCEPT})) {
        place("action", ui::newBlue2Button("进入副本", [this] { enterTrial(); }));
    } else {
        place("action", ui::newBlue2Button("领取奖励", [this] { handIn(); }));
    }
}

void HeroFBEntryView::enterTrial() {
    if (myRole().level() < trial_.accept_level) return NotifyOnScreen::add("等级不够！");
    // A quest not yet accepted sends the mission step instead of the enter message.
    if (trial_.current_status == UNACCEPT) {
        MissionController::sendMissionDo(trial_.id);
    } else {
        send::m_exam_enter_tos();
    }
    close();
}

void HeroFBEntryView::handIn() {
    // Any status besides the two open ones gets this button; unless it is COMPLETE, a press only
    // closes the panel.
    if (trial_.current_status == COMPLETE) MissionController::sendMissionDo(trial_.id);
    close();
}
