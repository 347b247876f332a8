/*
 * Registers the month-card bosses' page with the boss hall under its tab and label; the view
 * itself is made only when the hall calls the page function.
 */
#include "features/bosses/prerogativeBoss/PrerogativeBossController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/prerogativeBoss/PrerogativeBossView.h"

FEATURE_ENTRY(PrerogativeBossController)

void PrerogativeBossController::init() {
    BossHallPages::add(InstanceBossTab::Prerogative, {.label = "特权BOSS", .page = [](const BossTabOptions&) {
                                                          return std::make_unique<PrerogativeBossView>();
                                                      }});
}
