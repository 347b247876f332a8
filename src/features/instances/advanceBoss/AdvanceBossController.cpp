/*
 * Wires the advance boss activity into the client: init defines its three windows, ties the side
 * panel to the activity's map and routes the server's replies. The boss list and the summon counts
 * go into AdvanceBossModel, whose fields the windows watch, while a summon reply just raises a
 * tip. The static functions let the window code open and close the summon window without holding
 * the controller.
 */
#include "features/instances/advanceBoss/AdvanceBossController.h"

#include "config/InstanceMaps.h"
#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "features/instances/advanceBoss/JinJieBossFbInfoView.h"
#include "features/instances/advanceBoss/JinJieBossView.h"
#include "game/scene/MapFamilies.h"
#include "game/scene/MapPanels.h"
#include "proto/advboss_fb.send.h"

FEATURE_ENTRY(AdvanceBossController)

namespace {
constexpr float SIDE_PANEL_BELOW_TOP = 170;
}  // namespace

void AdvanceBossController::init() {
    MapFamilies::add(MapFamily::SoloChallenge, [](int64_t mapId) { return BEAST_BATTLEFIELD_MAPS.contains(mapId); });
    entryPanel_.opensOn(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW, "allPlist/dungeon.plist");
    // The summon window stands over the side panel, and goes with it.
    PanelRules rules = FbBaseView::rules(SIDE_PANEL_BELOW_TOP);
    rules.onClosed = [this] { summonWindow_.close(); };
    sidePanel_.define(std::move(rules));
    MapPanels::add(sidePanel_, MapPanels::ofMap(AdvanceBossModel::MAP_ID));
    summonWindow_.define();

    onMessage<moxproto::m_advboss_fb_boss_info_toc>(
        [](const auto& reply) { AdvanceBossModel::getInstance().updateAdvBossList(reply); });
    onMessage<moxproto::m_advboss_fb_info_toc>(
        [](const auto& reply) { AdvanceBossModel::getInstance().summonInfo.set(reply); });
    onMessage(&AdvanceBossController::m_advboss_fb_summon_toc);
}

void AdvanceBossController::openSummonWindow() {
    // Emptied before the window opens, so that counts from an earlier opening are not taken for
    // current ones; the reply to the request below fills it again.
    AdvanceBossModel::getInstance().summonInfo.set(std::nullopt);
    getInstance().summonWindow_.open();
    send::m_advboss_fb_info_tos();
}

void AdvanceBossController::closeSummonWindow() {
    getInstance().summonWindow_.close();
}

void AdvanceBossController::m_advboss_fb_summon_toc(const moxproto::m_advboss_fb_summon_toc&) {
    ui::showTip("召唤成功！");
}
