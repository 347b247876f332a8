/*
 * Connects the secret-scroll messages and open requests to the shared cross-server model and to
 * four panels. Server answers are written to the model first and then announced through its
 * signals, so a panel that reacts to a signal reads data that is already current. The side panel
 * is tied to the secret-treasure map, while the other three open on events.
 */
#include "features/crossServer/secretScroll/SecretScrollController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/secretScroll/SecretScrollViews.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "proto/cross_scrolls.pb.h"

FEATURE_ENTRY(SecretScrollController)

namespace {

/// Its side panel stands a little lower than the others.
constexpr float SECRET_HUD_TOP = CROSS_HUD_TOP + 20;

CrossServerModel& secretScrollControllerModel() {
    return CrossServerModel::getInstance();
}

}  // namespace

void SecretScrollController::init() {
    scroll_.opensOn(EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW, "allPlist/mbjz.plist");
    box_.opensOn(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW,
                 {.atlases = {"allPlist/mbbx.plist"}, .gate = [](const OpenCloseRequest& request) {
                      // A request without an id is looked up as box 0. Returning false keeps the
                      // panel closed.
                      if (!secretScrollControllerModel().isBoxTaken(request.id.value_or(0))) return true;
                      ui::showTip("该宝箱已领取！");
                      return false;
                  }});
    dig_.opensOn(EventType::OPEN_CLOSE_TREASUREPROGRESS_VIEW, {.whenOpen = WhenOpen::Rebuild});
    hud_.define(FbBaseView::rules(SECRET_HUD_TOP));
    MapPanels::add(hud_, MapPanels::ofMap(SECRET_TREASURE_MAP_ID));
    listen<EventType::UPDATE_SPARE_TIME>(
        [](const SpareTime& time) { secretScrollControllerModel().fbSpareTime.set(time.countdown); });

    // The scroll's panel opens the dig as it sends the transfer, so this answer has nothing left
    // to start.
    onMessage<moxproto::m_cross_scrolls_map_change_toc>([] {});
    onMessage<moxproto::m_cross_scrolls_map_info_toc>([](const moxproto::m_cross_scrolls_map_info_toc& reply) {
        secretScrollControllerModel().setSecretMapInfo(reply);
    });
    onMessage<moxproto::m_cross_scrolls_box_info_toc>([](const moxproto::m_cross_scrolls_box_info_toc& reply) {
        // Record and discount must both be stored before the signal: the box panel works out its
        // price in the handler, and a missing discount reads as 0, which means free.
        secretScrollControllerModel().changeSecretMapInfo(reply.box_info());
        secretScrollControllerModel().boxDiscounts[reply.box_info().box_id()] = reply.discount();
        secretScrollControllerModel().boxInfoArrived.emit(reply.box_info().box_id());
    });
    onMessage<moxproto::m_cross_scrolls_fetch_toc>([](const moxproto::m_cross_scrolls_fetch_toc& reply) {
        secretScrollControllerModel().changeSecretMapInfoState(reply.box_id());
        secretScrollControllerModel().boxTaken.emit(reply.box_id());
    });
}
