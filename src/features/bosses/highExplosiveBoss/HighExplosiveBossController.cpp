#include "features/bosses/highExplosiveBoss/HighExplosiveBossController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/highExplosiveBoss/HighExplosiveBossView.h"

FEATURE_ENTRY(HighExplosiveBossController)

void HighExplosiveBossController::init() {
    BossHallPages::add(InstanceBossTab::HighExplosive,
                       {.label = "高爆BOSS",
                        .page = [](const BossTabOptions&) { return std::make_unique<HighExplosiveBossView>(); },
                        .badge = [] { return BossFBModel::getTipNum(int(InstanceBossTab::HighExplosive)) != 0; },
                        .readAhead = HighExplosiveBossView::readAhead});
}
