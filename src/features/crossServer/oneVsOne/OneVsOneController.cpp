/*
 * Wires the arena into the client: it registers the hub page, the side panel, the ranking and the
 * result panel, and routes the server's messages. Most replies are stored in CrossServerModel,
 * while the fight notice drives an on-screen count-down that the controller holds itself. Each map
 * change decides whether the side panel is rebuilt, whether the count-down goes, and whether the
 * contest's state is asked for again. The contest's end opens the hub on its reward list after a
 * delay.
 */
#include "features/crossServer/oneVsOne/OneVsOneController.h"

#include "config/codes/Arena1v1Codes.h"
#include "engine/TextureCache.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/oneVsOne/CSOneVsOneEnterView.h"
#include "features/crossServer/oneVsOne/OneVsOneViews.h"
#include "game/scene/MapPanels.h"
#include "game/util/ContestMaps.h"
#include "proto/cross_1v1.pb.h"
#include "proto/cross_1v1.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross1V1.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/Labels.h"

FEATURE_ENTRY(OneVsOneController)

namespace {

// In seconds, counted from the arrival of the ARENA1V1_OVER state.
constexpr double REWARDS_AFTER_THE_END = 5;
/// The side panel stands lower than those of other cross-server maps.
constexpr float HUD_BELOW_TOP = 195;
constexpr float READY_ABOVE_CENTRE = 80, READY_SCALE = 0.8f;
const DigitStrip FIGHT_DIGITS{.picture = "number/biwunum.png", .cell = {68.2f, 86}};
constexpr const char* READY_PICTURE = "moduleImgs/crossServer/ready2fight.png";

CrossServerModel& oneVsOneControllerModel() {
    return CrossServerModel::getInstance();
}

// Passes on the request's tag and data but sets the index itself, so the hub lands on the arena's
// tab whatever index the caller gave.
void openHub(const OpenCloseRequest& request) {
    dispatchEvent<EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW>(
        {.tag = request.tag, .index = static_cast<int>(CrossHubTab::CS_1V1), .data = request.data});
}

}  // namespace

void OneVsOneController::init() {
    CrossHubTabs::add(
        CrossHubTab::CS_1V1,
        {.create = [](const OpenCloseRequest& request) { return std::make_unique<CSOneVsOneEnterView>(request); },
         .atlas = "allPlist/cs1v1.plist"});
    listen<EventType::OPEN_CLOSE_CROSS_SERVER_ONE_VS_ONE_VIEW>(openHub);
    hud_.define(FbBaseView::rules(HUD_BELOW_TOP));
    MapPanels::add(hud_, [](int64_t) { return GameUtil::inKuaFu1V1Map(); });
    // This event closes the side panel and never opens it.
    listen<EventType::OPEN_CLOSE_CS_ONE_VS_ONE_INFO_VIEW>([this] { hud_.close(); });
    listen<EventType::CHANGED_MAP>(&OneVsOneController::changedMap);
    rank_.opensOn(EventType::OPEN_CLOSE_CSONEVSONE_RANK_VIEW,
                  {.atlases = {"allPlist/cs1v1Rank.plist", "allPlist/crossServer.plist"}});
    // Rebuild matters when a second result arrives while the panel still shows the first: the new
    // duel then replaces the old one.
    finish_.opensOn(EventType::OPEN_CLOSE_CROSS_SERVER_FINISH_VIEW,
                    {.atlases = {"allPlist/csFinish.plist"}, .whenOpen = WhenOpen::Rebuild});

    onMessage<moxproto::m_cross_1v1_rank_toc>(
        [](const moxproto::m_cross_1v1_rank_toc& reply) { oneVsOneControllerModel().setRankInfo(reply); });
    onMessage<moxproto::m_cross_1v1_rank_promote_toc>([](const moxproto::m_cross_1v1_rank_promote_toc& reply) {
        // The model reorders each pairing so that whoever went through stands first. With places 1
        // to 4 held by 甲, 乙, 丙, 丁 and the next round holding 乙 and 丙, the list reads 乙, 甲, 丙, 丁.
        oneVsOneControllerModel().setRankPromoteInfo(reply);
    });
    onMessage(&OneVsOneController::m_cross_1v1_notify_toc);
    onMessage<moxproto::m_cross_1v1_pk_info_toc>(
        [](const moxproto::m_cross_1v1_pk_info_toc& reply) { oneVsOneControllerModel().pkInfo.set(reply); });
    onMessage<moxproto::m_cross_1v1_result_toc>([](const moxproto::m_cross_1v1_result_toc& reply) {
        // Stored before the panel opens, so that the panel is built from this duel's result and
        // not the previous one.
        oneVsOneControllerModel().resultInfo.set(reply);
        openPanel(EventType::OPEN_CLOSE_CROSS_SERVER_FINISH_VIEW);
    });
    onMessage<moxproto::m_cross_1v1_reward_info_toc>(
        [](const moxproto::m_cross_1v1_reward_info_toc& reply) { oneVsOneControllerModel().rewardInfo.set(reply); });
    onMessage<moxproto::m_cross_1v1_reward_toc>([] {
        NotifyOnScreen::add("领取奖励成功！");
        oneVsOneControllerModel().rewardClaimed.emit();
    });
    onMessage(&OneVsOneController::m_cross_1v1_state_toc);
    onMessage<moxproto::m_cross_1v1_promote_lose_toc>(
        [](const moxproto::m_cross_1v1_promote_lose_toc& reply) { oneVsOneControllerModel().loseInfo.set(reply); });
}

void OneVsOneController::changedMap() {
    if (!GameUtil::inKuaFu1V1Map()) {
        // Only leaving the arena ends the count-down here; a move from the wait map to a duel map
        // lets it run on.
        removeFightCountDown();
        hudOnWaitMap_.reset();
        return;
    }
    const bool onWaitMap = CrossServerModel::currentMap() == gameconfig::cross1V1().at(1).waitMapID();
    // The side panel shows the wait or the duel: from one to the other it is built anew.
    if (hud_.isOpen() && hudOnWaitMap_ && *hudOnWaitMap_ != onWaitMap) {
        hud_.close();
        hud_.open();
    }
    // Written after the comparison above, which needs the previous value. Going from wait to duel
    // compares true with false and rebuilds; from one duel map to another both are false and the
    // panel stays. On arrival from outside the value is empty, so nothing is rebuilt.
    hudOnWaitMap_ = onWaitMap;
    if (onWaitMap) askWhereTheContestStands();
}

void OneVsOneController::askWhereTheContestStands() {
    send::m_cross_1v1_state_tos();
    send::m_cross_1v1_rank_tos(ARENA1V1_RANK_OWN);
    send::m_cross_1v1_rank_tos(ARENA1V1_RANK_WHOLE);
    send::m_cross_1v1_notify_tos(ARENA1V1_NOTIFY_WAIT);
}

void OneVsOneController::m_cross_1v1_notify_toc(const moxproto::m_cross_1v1_notify_toc& reply) {
    if (reply.type() == ARENA1V1_NOTIFY_WAIT) return oneVsOneControllerModel().noticeMsg.set(reply);
    // The time is a moment on the server's clock, not a duration. Types other than these two are
    // ignored.
    if (reply.type() == ARENA1V1_NOTIFY_FIGHT) showFightCountDown(reply.time());
}

void OneVsOneController::m_cross_1v1_state_toc(const moxproto::m_cross_1v1_state_toc& reply) {
    oneVsOneControllerModel().csState.set(reply);
    // The reward list follows the end of the contest wherever the role is by then.
    if (reply.type() == ARENA1V1_OVER) after(REWARDS_AFTER_THE_END, [] { openHub({.data = REWARD_VIEW}); });
}

// With a start 3 seconds ahead of the server time the digits open on 3, follow the seconds down,
// and the overlay goes at the start.
void OneVsOneController::showFightCountDown(int64_t startTime) {
    const int64_t left = startTime - gameGlobal().serverTime;
    // A start already reached shows nothing, and returns before a count-down still running is
    // touched.
    if (left < 1) return;
    // countDown_ holds one overlay: without this, a second notice would overwrite the handle and
    // leave the first overlay on the screen.
    removeFightCountDown();
    auto overlay = ui::newNode({});
    auto& ready = ui::addChild(*overlay, ui::newSpr(READY_PICTURE), {0, READY_ABOVE_CENTRE}, anchor::BOTTOM);
    ready.setScale(READY_SCALE);
    auto& digits = ui::addCentered(*overlay, ui::newLabelAtlas(std::to_string(left), FIGHT_DIGITS));
    countDown_ = ui::addCentered(LayerManager::windowLayer(), std::move(overlay));
    // The callback keeps a reference to a label owned by the overlay, so the timer must not
    // outlive that overlay.
    fight_.until(startTime, {.onSecond = [&digits](int64_t seconds) { digits.setString(std::to_string(seconds)); },
                             .onEnd = [this] { removeFightCountDown(); }});
}

void OneVsOneController::removeFightCountDown() {
    // Stopped before the overlay is removed, or a later tick would write to a destroyed label.
    fight_.stop();
    if (!countDown_) return;
    ui::removeSelf(countDown_);
    countDown_ = {};
    TextureCache::getInstance().removeTextureForKey(READY_PICTURE);
}
