/*
 * Ties the trial's panels, server messages and notices together. init() sets up the openers and
 * handlers, and from then on events and replies drive everything: an entry reply opens the side
 * panel, and a status reply leads to the victory or the defeat panel. Info and check replies are
 * passed on as events to whichever view listens. The count of challenges left goes into
 * HallOfFameModel, whose rewardNotice signal then refreshes the icon's dot and the hub's badge.
 * The request functions are static, so the panels can send without holding the controller.
 */
#include "features/bosses/hallOfFame/HallOfFameController.h"

#include "config/codes/HallOfFameResults.h"
#include "features/bosses/hallOfFame/HallOfFameEvents.h"
#include "features/bosses/hallOfFame/HallOfFameModel.h"
#include "features/bosses/hallOfFame/HallOfFamePanels.h"
#include "features/bosses/hallOfFame/HallOfFameView.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/instances/InstanceHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/scene/MapPanels.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/halloffame_fb.pb.h"
#include "proto/halloffame_fb.send.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(HallOfFameController)

namespace {

/// The side panel's top edge below the top of the screen.
constexpr float SIDE_PANEL_BELOW_TOP = 196;
constexpr const char* NOTICE_ICON = "domiante";

void m_halloffame_fb_info_toc(const moxproto::m_halloffame_fb_info_toc& reply) {
    // The event goes out before the model takes the new count, so a listener should read the count
    // from the reply, not from the model.
    dispatchEvent<EventType::RECV_HALL_FAME_FB_INFO_TOC>(reply);
    HallOfFameModel::getInstance().setRemainTimes(reply.remain_times());
}

void m_halloffame_fb_check_toc(const moxproto::m_halloffame_fb_check_toc& reply) {
    dispatchEvent<EventType::RECV_M_HALLOFAME_FB_CHECK_TOC>(reply);
}

}  // namespace

void HallOfFameController::init() {
    stages_.opensOn(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW,
                    {.atlases = {"allPlist/hallOfFame.plist"},
                     .shownGrey = {HallOfFameView::SPENT_CAPTION},
                     .picturesAhead = [] { return std::vector<std::string>{HallOfFameView::LEVEL_DIGITS}; }});
    test_.opensOn(EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW, "allPlist/hallOfFameTest.plist");
    finish_.opensOn(EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW, "allPlist/hallOfFameFinish.plist");
    fail_.opensOn(EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW, "allPlist/hallOfFameFinish.plist");
    side_.define(FbBaseView::rules(SIDE_PANEL_BELOW_TOP));
    // The side panel opens only on entering a stage; its event only takes it away.
    listen<EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW>([this](const OpenCloseRequest& request) {
        if (request.closes()) side_.close();
    });
    // A stage left for any map but the next stage's takes it away as well: the main city is not the only way home.
    MapPanels::add(side_, HallOfFameModel::isStageMap, MapPanelCue::Owner);
    listen<EventType::OPEN_HALLOFFAME_PANEL>([] { openPanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW); });

    onMessage<moxproto::m_halloffame_fb_enter_toc>(
        [this](const moxproto::m_halloffame_fb_enter_toc& reply) { m_halloffame_fb_enter_toc(reply); });
    // Nothing is left to do on this reply: the side panel goes with the map, through the MapPanels
    // rule above.
    onMessage<moxproto::m_halloffame_fb_quit_toc>([] {});
    onMessage(m_halloffame_fb_info_toc);
    onMessage<moxproto::m_halloffame_fb_status_toc>(
        [this](const moxproto::m_halloffame_fb_status_toc& reply) { m_halloffame_fb_status_toc(reply); });
    onMessage<moxproto::m_halloffame_fb_reward_toc>([] {});
    onMessage<moxproto::m_halloffame_fb_trust_toc>([] {});
    onMessage(m_halloffame_fb_check_toc);
    // The model's count stays 0 until an info reply comes, so asking on entry gives the dot and
    // the badge their number before the stage list is ever opened. Mission id 0 asks for the
    // current stage.
    WorldEntry::ask(*this,
                    {.name = "m_halloffame_fb_info_tos", .send = [] { m_halloffame_fb_info_tos(0); }, .delay = 1});

    instanceHooks().m_halloffame_fb_quit_tos = m_halloffame_fb_quit_tos;
    // The temples share the trial's defeat panel. Their nonzero map id makes it take the shortcuts
    // from the temple's row, while a defeat in the trial opens it with the default 0.
    instanceHooks().onCloseHallFameFailInfoView = [](int64_t templeMapId) {
        openPanel<EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW>({.templeMapId = templeMapId});
    };
    ActivityIcons::add(NOTICE_ICON, {.redDot = [] { return HallOfFameModel::getInstance().isNotice() > 0; }});
    CrossHubTabs::addDominatePage("名人堂",
                                  {.create = [](const OpenCloseRequest&) { return HallOfFameEntry::create(); },
                                   .atlas = "allPlist/hallOfFame.plist",
                                   .badge = [] { return HallOfFameModel::getInstance().isNotice() > 0; }});
    // The icon and the hub page keep no count of their own: on each report both are told to
    // refresh and ask isNotice() again.
    ui::watch(this, HallOfFameModel::getInstance().rewardNotice, [] {
        ActivityIcons::refresh({NOTICE_ICON});
        CrossHubTabs::refreshBadges();
    });
}

void HallOfFameController::m_halloffame_fb_enter_tos(int64_t missionId) {
    send::m_halloffame_fb_enter_tos(missionId);
}

void HallOfFameController::m_halloffame_fb_quit_tos() {
    send::m_halloffame_fb_quit_tos();
}

void HallOfFameController::m_halloffame_fb_info_tos(int64_t missionId) {
    send::m_halloffame_fb_info_tos(missionId);
}

void HallOfFameController::m_halloffame_fb_check_tos(int64_t missionId) {
    send::m_halloffame_fb_check_tos(missionId);
}

void HallOfFameController::m_halloffame_fb_enter_toc(const moxproto::m_halloffame_fb_enter_toc& reply) {
    // An entry reply that finds the side panel open is dropped, and the panel keeps the mission id
    // it was opened with. Whoever goes from one stage straight to another must therefore close it
    // before asking to enter, as HallOfFameFinishView::nextStage() does.
    if (side_.isOpen()) return;
    side_.open({.id = reply.mission_id()});
    closePanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
}

void HallOfFameController::m_halloffame_fb_status_toc(const moxproto::m_halloffame_fb_status_toc& reply) {
    const int status = reply.status();
    if (status == HALL_OF_FAME_WON_FIRST || status == HALL_OF_FAME_WON) {
        // The reward is claimed as soon as the win is told, without a tap, so the victory panel's
        // buttons only leave the stage or go on.
        send::m_halloffame_fb_reward_tos(reply.mission_id());
        const auto stage = HallOfFameModel::stageOf(reply.mission_id());
        NotifyOnScreen::add(HtmlUtil::join({"恭喜你成功击杀", stage ? HallOfFameModel::bossName(*stage) : ""}));
        // Left empty when the message carries no time, so that the panel can tell an untold time
        // from one of 0 seconds.
        std::optional<int64_t> time;
        if (reply.has_time()) time = reply.time();
        openPanel<EventType::OPEN_CLOSE_HALL_FAME_FINISH_VIEW>(
            {.mission_id = reply.mission_id(), .status = status, .time = time});
    } else if (status == HALL_OF_FAME_FAILED || status == HALL_OF_FAME_FAILED_AGAIN) {
        // The defeat panel is opened without a mission id, so the model is what remembers which
        // stage was lost.
        HallOfFameModel::getInstance().lastFailed = reply.mission_id();
        openPanel<EventType::OPEN_CLOSE_HALL_FAIL_INFO_VIEW>({});
    }
}
