/*
 * Connects the cross-server GVG contest to the hub, the map and its ranking and reward windows,
 * and passes server messages on. Ranks and flags are stored in the model, two of whose setters are
 * defined here, while the contest info goes straight to the side panel. Flags are asked for by a
 * tap on the mini map, and their arrival opens the map panel.
 */
#include "features/crossEvents/gvg/CrossGVGController.h"

#include "config/codes/BattleRankKinds.h"
#include "features/crossEvents/CaptureFlags.h"
#include "features/crossEvents/gvg/CrossGVGModel.h"
#include "features/crossEvents/gvg/CrossGVGViews.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/quests/map/MapHooks.h"
#include "game/scene/MapPanels.h"
#include "proto/cross_gvg.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/time/TimerManager.h"

FEATURE_ENTRY(CrossGVGController)

namespace {

CrossGVGModel& crossGVGControllerModel() {
    return CrossGVGModel::getInstance();
}

constexpr double CROSS_GVG_CONTROLLER_FINAL_RANK_DELAY = 1;

// Turns the model's flags into the common form that the map draws; the lambda copies the three
// owner fields it needs.
std::vector<CaptureFlag> crossGVGControllerFlagsOnTheMap() {
    return flagsOnTheMap(
        CrossGVGModel::isInMap(), crossGVGControllerModel().getCrossGVGFlagsData(), [](const auto& owner) {
            return CaptureFlag::Owner{
                .family_id = owner.family_id(), .server_name = owner.server_name(), .family_name = owner.family_name()};
        });
}

}  // namespace

void CrossGVGModel::setCrossGVGRankData(const moxproto::m_cross_gvg_rank_toc& reply) {
    // The new list replaces the old one for every kind of reply, but only a rank asked for on
    // demand is announced to listeners.
    scoreData_ = {reply.rank_list().begin(), reply.rank_list().end()};
    if (reply.kind() == BATTLE_RANK_ON_DEMAND) scoreDatal_change.emit();
}

void CrossGVGModel::setCrossGVGFlagsData(const moxproto::m_cross_gvg_flag_list_toc& reply) {
    limitFlagsData_ = {reply.flag_list().begin(), reply.flag_list().end()};
    // Opens the map panel only after the flags are stored, so that it can draw the new list.
    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
}

void CrossGVGController::init() {
    CrossHubTabs::add(CrossHubTab::CROSS_GVG,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<CrossGVGView>(); },
                       .atlas = "allPlist/crossGVG.plist"});
    hud_.define(contestInfoRules(CrossGVGInforView::SIZE.height));
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_GVG_MAP_ID), MapPanelCue::Owner);
    checkRank_.opensOn(EventType::OPEN_CLOSE_CROSS_GVG_CHECKOUT_RANG_VIEW, "allPlist/crossGvGCheckRank.plist");
    endRank_.opensOn(EventType::OPEN_CLOSE_CROSS_GVG_END_RANK_VIEW);
    reward_.opensOn(EventType::OPEN_CLOSE_CROSS_GVG_LOOKREWARD_VIEW, "allPlist/crossGVGReward.plist");

    onMessage(&CrossGVGController::m_cross_gvg_info_toc);
    onMessage(&CrossGVGController::m_cross_gvg_rank_toc);
    onMessage<moxproto::m_cross_gvg_flag_list_toc>([](const moxproto::m_cross_gvg_flag_list_toc& reply) {
        crossGVGControllerModel().setCrossGVGFlagsData(reply);
    });
    fillHooks();
}

void CrossGVGController::fillHooks() {
    // The map gets its flags through this hook and needs no knowledge of the contest's model.
    mapHooks().getCrossGVGFlagsData = crossGVGControllerFlagsOnTheMap;
    askFlagsOnMiniMapTap(CrossGVGModel::isInMap, [] { send::m_cross_gvg_flag_list_tos(); });
}

void CrossGVGController::m_cross_gvg_info_toc(const moxproto::m_cross_gvg_info_toc& reply) {
    // The info may arrive before the panel is open, so it is opened here first; the pointer is
    // still checked, as opening may yield no view.
    if (!hud_.isOpen()) hud_.open();
    if (auto* panel = hud_.get()) panel->setCrossFightInfor(reply);
}

void CrossGVGController::m_cross_gvg_rank_toc(const moxproto::m_cross_gvg_rank_toc& reply) {
    // The ranks are stored at once, before the delayed opening, so the end view finds them in the
    // model.
    crossGVGControllerModel().setCrossGVGRankData(reply);
    // Only the final ranking brings up the end view, one second later; other kinds open nothing
    // here.
    if (reply.kind() == BATTLE_RANK_FINAL)
        ::after(this, CROSS_GVG_CONTROLLER_FINAL_RANK_DELAY,
                [] { openPanel(EventType::OPEN_CLOSE_CROSS_GVG_END_RANK_VIEW); });
}
