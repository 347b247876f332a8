/*
 * Connects the gem and realm-token panels to their events and carries the inlay request and its
 * reply. init registers everything once: the openers, the map rule of the side panel and the bag's
 * route for gems. An accepted inlay comes back as a message that updates the role model before the
 * success event goes out.
 */
#include "features/forge/gemstone/GemstoneController.h"

#include "features/forge/gemstone/GemstoneEvents.h"
#include "features/forge/gemstone/GemstonePanel.h"
#include "features/forge/gemstone/GemstoneRules.h"
#include "features/forge/gemstone/RealmCopyPanel.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "proto/equip_inlay.pb.h"
#include "proto/equip_inlay.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int OP_INLAY = 1;

// Replaces the role's hidden equips as a whole with the list in the reply. The model is set first,
// so listeners of the event read the new gems.
void m_equip_inlay_toc(const moxproto::m_equip_inlay_toc& reply) {
    RoleModel::getInstance().setModel(
        [&](moxproto::p_role_detail& detail) { *detail.mutable_hidden_equips() = reply.hidden_equips(); });
    ui::showTip("宝石镶嵌成功");
    dispatchEvent<EventType::GEMSTONE_INLAY_SUCC>();
}

// Gate of the entry panel: false keeps it shut, and the tip tells the player why.
bool mayChallenge(const OpenCloseRequest&) {
    if (!RealmCopyPanel::isTopToken()) return true;
    ui::showTip("您的境界令牌已经是最高级，无需再挑战。");
    return false;
}

// A kind counts as a gem when the rules give it a place above 0.
bool isGem(const GoodsModel& goods) {
    return GemstoneRules::placeOfKind(goods.kind()) > 0;
}

}  // namespace

FEATURE_ENTRY(GemstoneController)

void GemstoneController::init() {
    onMessage(m_equip_inlay_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_GEMSTONE_VIEW, {.atlases = {"allPlist/gemstone.plist"}});
    // Takes the request by value, so its tag and index can be overwritten: this event always opens
    // the panel, at index 1.
    listen<EventType::OPEN_CLOSE_GEMSTONE_VIEW_1>([](OpenCloseRequest request) {
        request.tag = OpenCloseRequest::Tag::Open;
        request.index = 1;
        openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW, request);
    });
    realmPanel_.opensOn(EventType::OPEN_CLOSE_REALM_COPY_PANEL,
                        {.atlases = {"allPlist/activitycommon.plist"}, .gate = mayChallenge});
    realmView_.opensOn(EventType::OPEN_CLOSE_REALM_COPY_VIEW, FbBaseView::rules());
    // The side panel stands while the role is inside a realm-token instance, and the entry panel gives way to it.
    MapPanels::add(realmView_, RealmCopyPanel::isRealmMap);
    // Runs on map changes and closes the entry panel only when the new map belongs to the realm
    // token.
    listen<EventType::CHANGED_MAP_A>([] {
        if (RealmCopyPanel::isRealmMap(gameGlobal().map.mapId)) closePanel(EventType::OPEN_CLOSE_REALM_COPY_PANEL);
    });
    // Using a gem from the bag opens its inlay.
    ItemUseController::getInstance().addRoute({.applies = isGem, .act = [](const GoodsPtr& gem, int64_t) {
                                                   // Passes the gem's kind along with index 2, so the
                                                   // panel knows which gem it was opened for.
                                                   openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW,
                                                             {.index = 2, .type = gem->kind()});
                                               }});
}

// Only sends; the result arrives in m_equip_inlay_toc above.
void GemstoneController::sendInlayToServer(int64_t equipId, int64_t stoneId) {
    send::m_equip_inlay_tos(equipId, stoneId, true, OP_INLAY, true);
}
