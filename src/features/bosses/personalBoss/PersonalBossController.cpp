/*
 * Registers the personal boss tab with the boss hall at start: its label, a factory that passes
 * the guide flag to the new view, and its read-ahead.
 */
#include "features/bosses/personalBoss/PersonalBossController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/personalBoss/PersonalBossView.h"

FEATURE_ENTRY(PersonalBossController)

void PersonalBossController::init() {
    BossHallPages::add(
        InstanceBossTab::Personal,
        {.label = "个人BOSS",
         .page = [](const BossTabOptions& options) { return std::make_unique<PersonalBossView>(options.needGuide); },
         .readAhead = PersonalBossView::readAhead});
}
