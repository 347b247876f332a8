#include "features/crossServer/bonfire/BonfireController.h"

#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/bonfire/BonFireView.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/SceneElement.h"
#include "proto/cross_bonfire.pb.h"

FEATURE_ENTRY(BonfireController)

void BonfireController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BON_FIRE_VIEW, "allPlist/bonFire.plist");
    // A bonfire is picked on the map like a monster, and answers with its panel.
    sceneHooks().elementPicked.connect(*this, [](SceneElement& element) {
        if (element.m_bIsBonFire) openPanel(EventType::OPEN_CLOSE_BON_FIRE_VIEW, {.id = element.id});
    });

    onMessage<moxproto::m_cross_bonfire_info_toc>([this](const moxproto::m_cross_bonfire_info_toc& reply) {
        if (BonFireView* view = panel_.get()) view->updateView(reply);
    });
    onMessage<moxproto::m_cross_bonfire_disappear_toc>([](const moxproto::m_cross_bonfire_disappear_toc& reply) {
        CrossServerModel::getInstance().bonFireTime.set({reply.big_bonfire(), reply.littile_bonfire()});
    });
}
