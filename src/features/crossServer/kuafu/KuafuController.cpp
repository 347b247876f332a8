/*
 * Sends the requests to enter and leave cross-server maps and reacts to the replies by the map the
 * role now stands on. Arrival in the boss copy opens its side panel and sets a rule for the names
 * over players' heads; a later map change or the quit reply takes that rule away. KuafuModel
 * carries the remembered map from entry to exit, and the monster counts from the server to the
 * side panel. Other features reach the requests through the instance hooks filled in at init.
 */
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/crossServer/KuafuCopyBaseView.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerEvents.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/kuafu/KuafuBossCopyPanel.h"
#include "features/crossServer/kuafu/KuafuBossCopyView.h"
#include "features/crossServer/kuafu/KuafuModel.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapPanels.h"
#include "game/scene/MapRules.h"
#include "game/scene/elements/ElementData.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/cross_server.pb.h"
#include "proto/cross_server.send.h"
#include "proto/map.pb.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Colors.h"

FEATURE_ENTRY(KuafuController)

namespace {

/// On the boss copy, players of other servers show their server beside their guild.
void showGuildWithServer(ElementHeadCharacterNode& tag, const ElementData& player) {
    // Without a server name the tag shows the guild alone, in the usual colour.
    if (player.server_name.empty()) return tag.showFamily(player.family_name, ElementHeadCharacterNode::FAMILY_COLOR);
    // Guild "A" on server "S1" reads "A(S1)"; a player without a guild shows just "(S1)".
    const std::string line = player.family_name + "(" + player.server_name + ")";
    const bool ownGuild = player.family_id == myRole().family_id();
    tag.showFamily(line, ownGuild ? ElementHeadCharacterNode::FAMILY_COLOR : ui::color::green);
}

void installGuildRule() {
    ElementHeadCharacterNode::setPlayerShowStrategyHandler(showGuildWithServer);
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

}  // namespace

void KuafuController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_KUA_FU_VIEW, "allPlist/kuafu.plist");
    hud_.define(KuafuCopyBaseView::rules(CROSS_HUD_TOP));
    // Ties the side panel to the boss copy's map; the opening itself is done in arriveInBossCopy.
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_BOSS_COPY_MAP_ID), MapPanelCue::Owner);
    instanceHooks().m_cross_server_enter_tos = [](int64_t mapId, int type) { m_cross_server_enter_tos(mapId, type); };
    instanceHooks().m_cross_server_quit_tos = m_cross_server_quit_tos;
    instanceHooks().sendQuitMap = sendQuitMap;
    onMessage(&KuafuController::m_cross_server_enter_toc);
    onMessage(&KuafuController::cross_server_quitHandler);
    onMessage(&KuafuController::map_monster_statisticHandler);
    listen<EventType::CHANGED_MAP_A>([] { dataGlobal().is_cross_server = GameUtil::isKuaFuMap(); });
    // The flag keeps other map changes out: without it, each of them would reset the name rule
    // even if the boss copy was never entered.
    listen<EventType::CHANGED_MAP>([this] {
        if (watchingMaps_) changMapEntryFunc();
    });
}

void KuafuController::sendEnterMap(int64_t mapId) {
    send::m_cross_server_enter_tos(mapId, CROSS_ENTER_TYPE_NORMAL);
    // Remembered when the request is sent, without waiting for the reply.
    KuafuModel::getInstance().enteredMap = mapId;
}

void KuafuController::sendQuitMap() {
    auto& entered = KuafuModel::getInstance().enteredMap;
    // After sendEnterMap(7) the first quit names map 7 and forgets it; a second one names the
    // current map. An entry through m_cross_server_enter_tos leaves the memory untouched, so an
    // older remembered map would still come first.
    send::m_cross_server_quit_tos(entered.value_or(CrossServerModel::currentMap()));
    entered.reset();
}

void KuafuController::m_cross_server_enter_tos(int64_t mapId, int type) {
    send::m_cross_server_enter_tos(mapId, type);
}

void KuafuController::m_cross_server_quit_tos(int64_t mapId) {
    send::m_cross_server_quit_tos(mapId);
}

// The reply's content is not used: the current map decides what to do. The arenas close their
// entry panels, the escort and the boss copies start their own modes, and a map that matches no
// case needs nothing beyond the cleared views.
void KuafuController::m_cross_server_enter_toc(const moxproto::m_cross_server_enter_toc&) {
    // Runs before the branches, so that the side panel opened by arriveInBossCopy is not swept
    // away with the old views.
    PanelManager::clearView();
    const int64_t mapId = CrossServerModel::currentMap();
    if (BossModel::inKuaFu1V1Map()) return closePanel(EventType::OPEN_CLOSE_CROSS_SERVER_ONE_VS_ONE_VIEW);
    if (BossModel::isInKuaFu3V3Map()) {
        // Set before the entry panel closes, so the flag already stands for whatever reacts to the
        // closing.
        CrossServerModel::getInstance().setSetFirstIn(true);
        return closePanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    }
    // Returns early, so this map gets no boss style, event or side panel from here.
    if (BossModel::isInKuaFuBaoXiangMap()) return;
    if (mapId == CROSS_BOSS_COPY_MAP_ID_2)
        return BossModel::getInstance().setCurBossStyle(BossStyle::crossServerBossCopy);
    if (mapId == CROSS_ESCORT_MAP_ID) return dispatchEvent<EventType::NOTIFY_ENTER_KFESCORT>();
    // An open side panel means that the arrival has been handled, so a repeated reply does not run
    // it again.
    if (mapId == CROSS_BOSS_COPY_MAP_ID && !hud_.isOpen()) arriveInBossCopy();
}

void KuafuController::arriveInBossCopy() {
    closePanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    hud_.open();
    BossModel::getInstance().setCurBossStyle(BossStyle::crossServerBossCopy);
    // Set before the call below, which may clear it again if the role is already on another map.
    // It also lets later map changes through the listener in init.
    watchingMaps_ = true;
    changMapEntryFunc();
}

// Runs on arrival and at map changes while watched. Still on the boss copy, it installs the name
// rule anew; elsewhere it drops the rule and stops watching, so the next map change is ignored.
void KuafuController::changMapEntryFunc() {
    if (CrossServerModel::currentMap() == CROSS_BOSS_COPY_MAP_ID) return installGuildRule();
    // An empty handler takes the boss copy's rule away, so that it does not follow the players to
    // other maps.
    ElementHeadCharacterNode::setPlayerShowStrategyHandler({});
    watchingMaps_ = false;
}

// Cleans up after whichever mode was left, without asking which one it was: the side panels of the
// other modes are closed too, and the escort is told of the exit in any case. The name rule is
// dropped here as well, ahead of the map change.
void KuafuController::cross_server_quitHandler(const moxproto::m_cross_server_quit_toc&) {
    hud_.close();
    ElementHeadCharacterNode::setPlayerShowStrategyHandler({});
    for (EventType hud : {EventType::OPEN_CLOSE_CS_ONE_VS_ONE_INFO_VIEW, EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW,
                          EventType::OPEN_CLOSE_CS_SEVER_INFO_VIEW, EventType::OPEN_CLOSE_KFESCORT_INFO_VIEW})
        closePanel(hud);
    dispatchEvent<EventType::NOTIFY_EXIT_KFESCORT>();
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

void KuafuController::map_monster_statisticHandler(const moxproto::m_map_monster_statistic_toc& reply) {
    // The counts are kept only while the boss copy's side panel is open, as that panel draws them.
    // The event goes out regardless, so listeners on other maps get the same message.
    if (hud_.isOpen())
        KuafuModel::getInstance().copyMonsters.set(
            {reply.monster_statistic().begin(), reply.monster_statistic().end()});
    dispatchEvent<EventType::MAP_MONSTER_STATISTIC>(reply);
}
