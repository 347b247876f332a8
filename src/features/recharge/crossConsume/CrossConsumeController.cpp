#include "features/recharge/crossConsume/CrossConsumeController.h"

#include "features/crossServer/CrossHubTabs.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/crossConsume/CrossConsumeModel.h"
#include "features/recharge/crossConsume/CrossConsumeView.h"

FEATURE_ENTRY(CrossConsumeController)

namespace {

constexpr const char* ICON = "cross_mingrentang";
constexpr const char* ATLAS = "allPlist/crossConsume.plist";

CrossConsumeModel& model() {
    return CrossConsumeModel::getInstance();
}

}  // namespace

void CrossConsumeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CROSSCONSUME_VIEW, {.atlases = {ATLAS}});
    onMessage<moxproto::m_cross_mingrentang_consume_info_toc>([](const auto& m) { model().setConsumeInfo(m); });
    onMessage<moxproto::m_cross_mingrentang_rank_info_toc>([](const auto& m) { model().setRankInfo(m); });
    onMessage<moxproto::m_cross_mingrentang_rank_history_toc>([](const auto& m) { model().setHistoryInfo(m); });
    // A claim changes nothing here: the server sends the rows again.
    onMessage<moxproto::m_cross_mingrentang_consume_fetch_toc>([] {});
    ActivityIcons::add(ICON, {.redDot = [] { return model().isNotice(); }});
    model().cross_mingrentang.connect(*this, [] { ActivityIcons::refresh({ICON}); });
    CrossHubTabs::add(CrossHubTab::CROSS_CONSUME,
                      {.create = [](const OpenCloseRequest&) { return newConsumeHistoryPage(); }, .atlas = ATLAS});
}
