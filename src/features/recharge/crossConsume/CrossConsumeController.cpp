/*
 * Connects the cross-server consumption event to the client. Server replies go into the model,
 * whose signals the views and the icon follow, so nothing here touches a view directly. The
 * event's page is also offered as a tab of the cross-server hub.
 */
#include "features/recharge/crossConsume/CrossConsumeController.h"

#include "features/crossServer/CrossHubTabs.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/crossConsume/CrossConsumeModel.h"
#include "features/recharge/crossConsume/CrossConsumeView.h"

FEATURE_ENTRY(CrossConsumeController)

namespace {

constexpr const char* CROSS_CONSUME_CONTROLLER_ICON = "cross_mingrentang";
constexpr const char* ATLAS = "allPlist/crossConsume.plist";

CrossConsumeModel& crossConsumeControllerModel() {
    return CrossConsumeModel::getInstance();
}

}  // namespace

void CrossConsumeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CROSSCONSUME_VIEW, {.atlases = {ATLAS}});
    onMessage<moxproto::m_cross_mingrentang_consume_info_toc>(
        [](const auto& m) { crossConsumeControllerModel().setConsumeInfo(m); });
    onMessage<moxproto::m_cross_mingrentang_rank_info_toc>(
        [](const auto& m) { crossConsumeControllerModel().setRankInfo(m); });
    onMessage<moxproto::m_cross_mingrentang_rank_history_toc>(
        [](const auto& m) { crossConsumeControllerModel().setHistoryInfo(m); });
    // A claim changes nothing here: the server sends the rows again.
    onMessage<moxproto::m_cross_mingrentang_consume_fetch_toc>([] {});
    ActivityIcons::add(CROSS_CONSUME_CONTROLLER_ICON,
                       {.redDot = [] { return crossConsumeControllerModel().isNotice(); }});
    // The red dot's callback reads the model when the icon is refreshed, so a change of the
    // claimable rows has to ask for that refresh.
    crossConsumeControllerModel().cross_mingrentang.connect(
        *this, [] { ActivityIcons::refresh({CROSS_CONSUME_CONTROLLER_ICON}); });
    // The tab names the atlas itself, because the hub can show the page without the event's own
    // panel being opened.
    CrossHubTabs::add(CrossHubTab::CROSS_CONSUME,
                      {.create = [](const OpenCloseRequest&) { return newConsumeHistoryPage(); }, .atlas = ATLAS});
}
