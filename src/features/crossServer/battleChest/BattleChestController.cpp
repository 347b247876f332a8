/*
 * Connects the battle chest's map, its side panel and the server's messages. The panel is tied to
 * the map, so an open request only asks the server to let the role in, and the panel follows from
 * the arrival. Messages go into the shared cross-server model, from which the panel reads them.
 */
#include "features/crossServer/battleChest/BattleChestController.h"
#include "features/crossServer/KuafuCopyBaseView.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/battleChest/CSBattleChestView.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/scene/MapPanels.h"
#include "proto/cross_collect.pb.h"

FEATURE_ENTRY(BattleChestController)

namespace {

CrossServerModel& battleChestControllerModel() {
    return CrossServerModel::getInstance();
}

}  // namespace

void BattleChestController::init() {
    hud_.define(KuafuCopyBaseView::rules(CROSS_HUD_TOP));
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_CHEST_MAP_ID));
    // Nothing opens a panel with it: "open" takes the role onto the map, whose side panel comes with it.
    listen<EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW>([this](const OpenCloseRequest& request) {
        // Closing only takes the panel away: nothing is sent, and the role stays on the map.
        if (request.opens()) return KuafuController::m_cross_server_enter_tos(CROSS_CHEST_MAP_ID);
        hud_.close();
    });

    onMessage<moxproto::m_cross_collect_info_toc>(
        [](const moxproto::m_cross_collect_info_toc& reply) { battleChestControllerModel().collectInfo.set(reply); });
    // Passed on without being stored, so a panel built later does not see earlier counts.
    onMessage<moxproto::m_cross_collect_num_toc>(
        [](const moxproto::m_cross_collect_num_toc& reply) { battleChestControllerModel().collectNum.emit(reply); });
    // Stored, because the panel reads the camp only when a chest link is tapped.
    onMessage<moxproto::m_cross_collect_camp_toc>([](const moxproto::m_cross_collect_camp_toc& reply) {
        battleChestControllerModel().csBattleChestCamp.set(reply.camp());
    });
}
