/*
 * Connects the melee battlefield's messages to its panels. init() registers the hub page, the side
 * panel and the three windows with the atlases they need, then the message handlers. After that
 * the server's messages drive it: battle info opens and fills the side panel, a regrouping shows a
 * count, and a ranking goes into CrossFightModel before a window opens.
 */
#include "features/crossEvents/melee/CrossFightController.h"

#include "config/codes/BattleRankKinds.h"
#include "features/crossEvents/melee/CrossFightModel.h"
#include "features/crossEvents/melee/CrossFightViews.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "game/scene/MapPanels.h"
#include "runtime/time/TimerManager.h"
#include "ui/basics/Atlases.h"

FEATURE_ENTRY(CrossFightController)

namespace {

constexpr double CROSS_FIGHT_CONTROLLER_FINAL_RANK_DELAY = 1;
constexpr const char* REGROUPING_ATLAS = "allPlist/dwgx.plist";

/// A count of five for each regrouping, several at once if they come close together.
void showRegrouping() {
    showContestCount(std::make_unique<CrossFightCoutTimeView>(), REGROUPING_ATLAS);
}

}  // namespace

void CrossFightController::init() {
    CrossHubTabs::add(CrossHubTab::CROSS_FIGHTING,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<CrossFightView>(); },
                       .atlas = "allPlist/crossFight.plist"});
    hud_.define(contestInfoRules(CrossFightInforView::SIZE.height));
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_MELEE_MAP_ID), MapPanelCue::Owner);
    seeRank_.opensOn(EventType::OPEN_CLOSE_SEECROSSFIGHTRANK_VIEW, "allPlist/seeMjslRank.plist");
    rank_.opensOn(EventType::OPEN_CLOSE_CROSSFIGHTRANK_VIEW, "allPlist/crossFight.plist");
    reward_.opensOn(EventType::OPEN_CLOSE_CROSSFIGHTREWARD_VIEW, "allPlist/crossFight.plist");

    onMessage(&CrossFightController::m_cross_fighting_info_toc);
    onMessage(&CrossFightController::m_cross_fighting_rank_toc);
    onMessage<moxproto::m_cross_fighting_battle_change_toc>(showRegrouping);
}

void CrossFightController::m_cross_fighting_info_toc(const moxproto::m_cross_fighting_info_toc& reply) {
    // The first info message opens the side panel and later ones refill it. The panel is fetched
    // after open(), and info that finds none is dropped.
    if (!hud_.isOpen()) hud_.open();
    if (auto* panel = hud_.get()) panel->setCrossFightInfor(reply);
}

void CrossFightController::m_cross_fighting_rank_toc(const moxproto::m_cross_fighting_rank_toc& reply) {
    // Stored before either window is opened. A ranking of any other kind is stored and opens
    // nothing.
    CrossFightModel::getInstance().setScoreRankData(reply);
    if (reply.kind() == BATTLE_RANK_ON_DEMAND) openPanel(EventType::OPEN_CLOSE_SEECROSSFIGHTRANK_VIEW);
    // The final ranking opens by itself, one second after it arrives.
    if (reply.kind() == BATTLE_RANK_FINAL)
        ::after(this, CROSS_FIGHT_CONTROLLER_FINAL_RANK_DELAY,
                [] { openPanel(EventType::OPEN_CLOSE_CROSSFIGHTRANK_VIEW); });
}
