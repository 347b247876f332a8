/*
 * Connects the faction war's messages, model and panels. Reports of the war are stored in
 * FactionWarModel first, and the panels that watch it draw themselves from there; the finish
 * message goes straight to the result panel as its options. The top bar and the ranking belong to
 * the war's map and clear their part of the model as they close. In the other direction, a
 * FACTION_WAR_SUBMIT event becomes a request to the server.
 */
#include "features/crossServer/factionWar/FactionWarController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/factionWar/CsFactionWarFbViews.h"
#include "features/crossServer/factionWar/CsFactionWarResultView.h"
#include "features/crossServer/factionWar/FactionWarEvents.h"
#include "features/crossServer/factionWar/FactionWarModel.h"
#include "game/scene/MapPanels.h"
#include "proto/cross_faction.send.h"
#include "runtime/screen/PanelManager.h"
#include "ui/windows/PanelsAhead.h"

FEATURE_ENTRY(FactionWarController)

namespace {

FactionWarModel& factionWarControllerModel() {
    return FactionWarModel::getInstance();
}

/// Close to the top edge: the role stands in the middle of the screen, its name and title well above it.
constexpr float TOP_BAR_BELOW_TOP = 8;

/// A report that arrives after the role has left the war builds no bar elsewhere.
bool onWarMap() {
    return CrossServerModel::currentMap() == CROSS_FACTION_WAR_MAP_ID;
}

}  // namespace

// An id that is neither side gives an empty name, here and in the short form below.
std::string FactionWarModel::factionName(int factionId) {
    return factionId == DEMONS ? "魔族" : factionId == GODS ? "神族" : "";
}

std::string FactionWarModel::factionName2(int factionId) {
    return factionId == DEMONS ? "魔" : factionId == GODS ? "神" : "";
}

// Panels are defined before they are handed to MapPanels and PanelsAhead, and the message handlers
// that open them come last.
void FactionWarController::init() {
    CrossHubTabs::addDominatePage(
        "阵营战", {.create = [](const OpenCloseRequest&) { return std::make_unique<CsFactionWarView>(); },
                   .atlas = "allPlist/csFactionWarEnter.plist"});
    // Clearing the report on closing keeps the totals of one war from showing in the bar of the
    // next.
    top_.define({.atlases = {"allPlist/crossFactionFb.plist"},
                 .layer = LayerManager::uiLayer,
                 .zOrder = 2,
                 .screenAnchor = anchor::TOP,
                 .offset = {0, -TOP_BAR_BELOW_TOP},
                 .onClosed = [] { factionWarControllerModel().info.set({}); }});
    // Starts from the rules shared by the side panels of instance maps and sets only what happens
    // on closing: the ranking is cleared, and the rules window that its button opens goes with it.
    PanelRules side = FbBaseView::rules(CROSS_HUD_TOP);
    side.onClosed = [] {
        factionWarControllerModel().rank.set({});
        closePanel(EventType::OPEN_CLOSE_RULE_DESC_VIEW);
    };
    ranking_.define(std::move(side));
    // Both panels open as the role comes onto the war's map and close as it leaves, without
    // waiting for a report.
    MapPanels::add(top_, MapPanels::ofMap(CROSS_FACTION_WAR_MAP_ID));
    MapPanels::add(ranking_, MapPanels::ofMap(CROSS_FACTION_WAR_MAP_ID));
    result_.opensOn(EventType::OPEN_CLOSE_FACTIONWAR_RESULT_VIEW, {.atlases = {"allPlist/csFactionFinish.plist"},
                                                                   .layer = LayerManager::windowLayer,
                                                                   .zOrder = PanelManager::ABOVE_PANELS_Z});
    // The war's end comes as the server's message while the top bar is shown: the result's backdrops are decoded
    // meanwhile.
    PanelsAhead::mayShow(top_, result_);
    rewards_.opensOn(EventType::OPEN_CLOSE_FACTIONWAR_REWARDSHOW_VIEW);
    listen<EventType::FACTION_WAR_SUBMIT>(&FactionWarController::onFactionWarSubmit);

    onMessage<moxproto::m_cross_faction_info_toc>([this](const moxproto::m_cross_faction_info_toc& reply) {
        // Set before the bar opens, so that a bar built by this very message already finds the
        // report. The model is filled on other maps too; only the opening depends on the map.
        factionWarControllerModel().info.set(reply);
        if (onWarMap() && !top_.isOpen()) top_.open();
    });
    onMessage<moxproto::m_cross_faction_rank_toc>([this](const moxproto::m_cross_faction_rank_toc& reply) {
        // The same order as for the totals: first the model, then the panel if the map calls for
        // it and it is not open yet.
        factionWarControllerModel().rank.set(reply);
        if (onWarMap() && !ranking_.isOpen()) ranking_.open();
    });
    onMessage<moxproto::m_cross_faction_finish_toc>([](const moxproto::m_cross_faction_finish_toc& reply) {
        openPanel<EventType::OPEN_CLOSE_FACTIONWAR_RESULT_VIEW>(reply);
    });
    onMessage<moxproto::m_cross_faction_submit_toc>([] { ui::showTip("提交成功"); });
}

// The server's answer comes back as m_cross_faction_submit_toc, which shows the tip.
void FactionWarController::onFactionWarSubmit(const FactionSubmit& submit) {
    send::m_cross_faction_submit_tos(submit.npc_id);
}
