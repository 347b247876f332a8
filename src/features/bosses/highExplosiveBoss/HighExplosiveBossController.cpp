#include "features/bosses/highExplosiveBoss/HighExplosiveBossController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/highExplosiveBoss/HighExplosiveBossView.h"
#include "proto/svip_map.pb.h"

FEATURE_ENTRY(HighExplosiveBossController)

void HighExplosiveBossController::init() {
    BossHallPages::add(InstanceBossTab::HighExplosive,
                       {.label = "高爆BOSS",
                        .page = [](const BossTabOptions&) { return std::make_unique<HighExplosiveBossView>(); },
                        .badge = [] { return BossFBModel::getTipNum(int(InstanceBossTab::HighExplosive)) != 0; },
                        .readAhead = HighExplosiveBossView::readAhead});
    // The entry's reply says only why it was refused, which shows as a tip; an entry's map change closes the hall.
    onMessage<moxproto::m_svip_map_enter_toc>([] {});
}
