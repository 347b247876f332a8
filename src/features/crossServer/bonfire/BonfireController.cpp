#include "features/crossServer/bonfire/BonfireController.h"

#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/bonfire/BonFireView.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/SceneElement.h"
#include "proto/cross_bonfire.pb.h"

FEATURE_ENTRY(BonfireController)

namespace {

/// How near a bonfire a role stands, well within its reach, for a pick not to walk it closer.
constexpr int BESIDE_THE_FIRE = 3;

}  // namespace

void BonfireController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BON_FIRE_VIEW, "allPlist/bonFire.plist");
    // A bonfire is picked on the map like a monster, and answers with its panel; a role that picks it from afar walks
    // into its warmth as well.
    sceneHooks().elementPicked.connect(*this, [](SceneElement& element) {
        if (!element.m_bIsBonFire) return;
        openPanel(EventType::OPEN_CLOSE_BON_FIRE_VIEW, {.id = element.id});
        SkillModule::walkUpThen(element.gridPosition(), {}, {.near = BESIDE_THE_FIRE, .actsWithoutWay = true});
    });

    onMessage<moxproto::m_cross_bonfire_info_toc>([this](const moxproto::m_cross_bonfire_info_toc& reply) {
        if (BonFireView* view = panel_.get()) view->updateView(reply);
    });
    onMessage<moxproto::m_cross_bonfire_disappear_toc>([](const moxproto::m_cross_bonfire_disappear_toc& reply) {
        CrossServerModel::getInstance().bonFireTime.set({reply.big_bonfire(), reply.littile_bonfire()});
    });
}
