/*
 * Registers the two field-boss pages with the boss hall and ties the information panel to its open
 * and close event. The pages are given as factories; only the levels page uses an option,
 * offerbossid, which decides the level it opens on.
 */
#include "features/bosses/fieldBosses/FieldBossesController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/fieldBosses/FieldBossViews.h"

FEATURE_ENTRY(FieldBossesController)

void FieldBossesController::init() {
    BossHallPages::add(InstanceBossTab::FieldBosses, {.label = "野外BOSS", .page = [](const BossTabOptions&) {
                                                          return std::make_unique<AliveBossView>();
                                                      }});
    BossHallPages::add(InstanceBossTab::BossLevels, {.label = "BOSS分布", .page = [](const BossTabOptions& options) {
                                                         return std::make_unique<BossInfoView>(options.offerbossid);
                                                     }});
    info_.opensOn(EventType::OPEN_CLOSE_BOSS_INFO_SUB_VIEW, {.atlases = {"allPlist/bossInfoSub.plist"}});
}
