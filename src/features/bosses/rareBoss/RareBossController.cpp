/*
 * Registers the rare bosses' page with the boss hall, along with its badge and the pictures to
 * load ahead.
 */
#include "features/bosses/rareBoss/RareBossController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/rareBoss/RareBossView2.h"

FEATURE_ENTRY(RareBossController)

namespace {

constexpr int64_t RARE_KIND_TYPE = 2;

}  // namespace

void RareBossController::init() {
    // The badge is a function, so the notice is asked for afresh at each call instead of being
    // fixed at registration.
    BossHallPages::add(AllBossTab::Rare,
                       {.label = "稀有怪",
                        .page = [](const BossTabOptions&) { return std::make_unique<RareBossView2>(); },
                        .badge = [] { return callHook(bossHooks().getNoticeKind, RARE_KIND_TYPE); },
                        .picturesAhead = RareBossView2::firstBossPictures});
}
