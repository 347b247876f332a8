/*
 * Ties the rebirth boss's server messages to its windows. init registers the boss hall page, the
 * three panels and the listeners. From then on the info reply feeds BossFBModel, a result opens
 * either the defeat window or the claim box, and the fetch reply closes the box. GradeBossModel's
 * killed flag carries the kill to the side panel.
 */
#include "features/bosses/gradeBoss/GradeBossController.h"

#include "features/bosses/BossEvents.h"
#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/gradeBoss/GradeBossEvents.h"
#include "features/bosses/gradeBoss/GradeBossModel.h"
#include "features/bosses/gradeBoss/GradeBossViews.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/grade_boss.pb.h"
#include "proto/grade_boss.send.h"
#include "runtime/screen/LayerManager.h"

FEATURE_ENTRY(GradeBossController)

namespace {

// The result value of a kill; m_grade_boss_result_toc takes any other value as a defeat.
constexpr int KILLED = 1;
/// Above the main screen's buttons, which it must not hide behind.
constexpr int CLAIM_BOX_Z = 1000;

void m_grade_boss_info_toc(const moxproto::m_grade_boss_info_toc& reply) {
    BossFBModel::getInstance().setGradeBossInfo({reply.map_id(), reply.left_times()});
}

}  // namespace

void GradeBossController::init() {
    BossHallPages::add(InstanceBossTab::Rebirth,
                       {.label = "转生BOSS",
                        .page = [](const BossTabOptions&) { return std::make_unique<GradeBossView>(); },
                        .badge = [] { return BossFBModel::getInstance().getGradeBossTipNum() > 0; }});
    finish_.opensOn(EventType::OPEN_CLOSE_GRADEBOSS_FINISH_VIEW, {.atlases = {"allPlist/gradeBossFinish.plist"}});
    claimBox_.define({.atlases = {"allPlist/gradeBoss.plist"},
                      .whenOpen = WhenOpen::Rebuild,
                      .layer = LayerManager::uiLayer,
                      .zOrder = CLAIM_BOX_Z});
    PanelRules side = FbBaseView::rules();
    side.atlases.push_back("allPlist/gradeBoss.plist");
    // The claim box goes with the side panel, so leaving the boss maps takes both off the screen.
    side.onClosed = [this] { claimBox_.close(); };
    sidePanel_.define(std::move(side));
    MapPanels::add(
        sidePanel_, [](int64_t mapId) { return BossFBModel::isGradeBossMap(mapId); }, MapPanelCue::Progress);

    listen<EventType::REQUEST_GRADE_BOSS_INFO>([] { send::m_grade_boss_info_tos(); });
    listen<EventType::REQUEST_GRADE_BOSS_FETCH>(
        [](const GradeBossFetch& fetch) { send::m_grade_boss_fetch_tos(fetch.type); });
    // Each new time of the stay counts the kill afresh.
    listen<EventType::UPDATE_SPARE_TIME>([] {
        if (BossFBModel::isGradeBossMap()) GradeBossModel::getInstance().killed.set(false);
    });
    onMessage(m_grade_boss_info_toc);
    onMessage<moxproto::m_grade_boss_result_toc>(
        [this](const moxproto::m_grade_boss_result_toc& reply) { m_grade_boss_result_toc(reply.result()); });
    // The box closes on the server's answer and not on the tap, so a claim that could not be paid
    // for can be tried again.
    onMessage<moxproto::m_grade_boss_fetch_toc>([this] { claimBox_.close(); });
}

void GradeBossController::m_grade_boss_result_toc(int result) {
    if (result != KILLED) {
        openPanel<EventType::OPEN_CLOSE_GRADEBOSS_FINISH_VIEW>({.isWin = false});
        return;
    }
    // A kill can arrive before the map's time has brought up the side panel, which must show the
    // kill all the same.
    if (!sidePanel_.isOpen()) sidePanel_.open();
    GradeBossModel::getInstance().killed.set(true, true);
    claimBox_.open();
    ui::showTip("成功击杀，请领取奖励！");
}
