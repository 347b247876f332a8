#include "features/crossServer/blessing/BlessingController.h"

#include "features/crossServer/blessing/BlessingEquipmentView.h"
#include "features/crossServer/blessing/BlessingEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/SceneElement.h"
#include "game/util/Names.h"
#include "proto/cross_devil.pb.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(BlessingController)

namespace {

/// How near the traveller a role stands to be blessed without walking up to it first.
constexpr int BESIDE_TRAVELLER = 3;

}  // namespace

void BlessingController::init() {
    panel_.opensOn(EventType::OPEN_CLOS_BLESSING_EQUIPMENT_VIEW, "allPlist/sklxz.plist");
    // The time traveller is picked on the map like a monster, and offers its blessing to those beside it: a role that
    // picks it from afar walks up to it first.
    sceneHooks().elementPicked.connect(*this, [](SceneElement& element) {
        if (!element.m_bIsTimeTraval) return;
        SkillModule::walkUpThen(
            element.gridPosition(),
            [id = element.id] { openPanel(EventType::OPEN_CLOS_BLESSING_EQUIPMENT_VIEW, {.id = id}); },
            {.near = BESIDE_TRAVELLER, .actsWithoutWay = true});
    });
    onMessage<moxproto::m_cross_devil_deal_toc>([](const moxproto::m_cross_devil_deal_toc& reply) {
        if (reply.is_succ())
            NotifyOnScreen::add(
                HtmlUtil::format("天降洪福！祈福成功获得了【{}】", GameUtil::getItemName(reply.deal_typeid())));
        else
            NotifyOnScreen::add("运气不好，祈福失败。");
        dispatchEvent<EventType::M_CROSS_DEVIL_DEAL_TOC>();
    });
}
