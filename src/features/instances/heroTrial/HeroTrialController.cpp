/*
 * Opens the hero trial panel with the quest's options, or closes it, as one event's flag says, and
 * answers the trial's server messages. Entering brings up the boss view in its hero style, a pass
 * is handed on as an event for other views, and a failure raises an alert.
 */
#include "features/instances/heroTrial/HeroTrialController.h"

#include "features/instances/heroTrial/HeroFBEntryView.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "proto/exam.pb.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(HeroTrialController)

void HeroTrialController::init() {
    panel_.define();
    listen<EventType::ENTER_HEROFB_ENTRY_VIEW>(
        [this](const HeroTrialOptions& options) { options.open ? panel_.open({.options = options}) : panel_.close(); });
    onMessage<moxproto::m_exam_enter_toc>([] { BossController::getInstance().showBossView(BossStyle::heroBoss); });
    // Leaving needs no action here, but the message still has a handler.
    onMessage<moxproto::m_exam_quit_toc>([] {});
    onMessage(&HeroTrialController::m_exam_finish_toc);
}

void HeroTrialController::m_exam_finish_toc(const moxproto::m_exam_finish_toc& result) {
    if (result.passed()) return dispatchEvent<EventType::M_EXAM_FINISH_TOC_BOSS_VIEW>();
    ui::createAlertView({.desc = "很遗憾，本次挑战失败，提升自己的实力后再来挑战吧！",
                         .btns = {{}, {}},
                         .alertTag = "sureBtn",
                         .needCheckBox = false});
}
