/*
 * Opens the entry window of the boss events and takes in the server's messages about them. The
 * boss display itself belongs to BossController, which is asked to show it on each info message
 * and to remove it when the server confirms leaving.
 */
#include "features/instances/worldBoss/WorldBossController.h"

#include "features/instances/InstanceEvents.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/instances/worldBoss/WorldBossView.h"
#include "proto/world_boss_fb.pb.h"

FEATURE_ENTRY(WorldBossController)

void WorldBossController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW);
    onMessage(&WorldBossController::m_world_boss_fb_info_toc);
    onMessage<moxproto::m_world_boss_fb_enter_toc>([] {});
    onMessage<moxproto::m_world_boss_fb_quit_toc>([] { BossController::getInstance().removeBossViewElement(); });
}

void WorldBossController::m_world_boss_fb_info_toc(const moxproto::m_world_boss_fb_info_toc& info) {
    const BossStyle style = BossModel::isFamilyBossMapId() ? BossStyle::FAMILY_BOSS : BossStyle::WORLD_BOSS;
    // The entry window closes only if the display was really shown. The info is sent on in either
    // case, and last, so that a display just created can already receive it.
    if (BossController::getInstance().showBossView(style)) closePanel(EventType::OPEN_CLOSE_WORLD_BOSS_FB_VIEW);
    dispatchEvent<EventType::UPDATE_GUAI_INFO>(info);
}
