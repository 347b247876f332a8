/*
 * Connects the server's consumption messages to the model and the model to the main-screen icon.
 * The replies change only the model, which tells its listeners.
 */
#include "features/recharge/dailyConsume/DailyConsumeController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/dailyConsume/DailyConsumeModel.h"
#include "features/recharge/dailyConsume/DailyConsumeView.h"

FEATURE_ENTRY(DailyConsumeController)

namespace {

DailyConsumeModel& dailyConsumeControllerModel() {
    return DailyConsumeModel::getInstance();
}

}  // namespace

void DailyConsumeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_DAILYCONSUME_VIEW, "allPlist/dailyConsume.plist");
    // This reply replaces the model's spending, claims and gifts together, while the two below
    // touch one part each.
    onMessage<moxproto::m_consume_activity_info_toc>(
        [](const auto& reply) { dailyConsumeControllerModel().updateData(reply); });
    onMessage<moxproto::m_consume_activity_info2_toc>(
        [](const auto& reply) { dailyConsumeControllerModel().setNotice(reply.show_n()); });
    // Every claim reply counts as granted.
    onMessage<moxproto::m_consume_activity_fetch_toc>(
        [](const auto& reply) { dailyConsumeControllerModel().updateFetchList(reply.id()); });
    // The icon asks the model for the dot's state through this function, and the model's signal,
    // emitted in setNotice, makes it ask again.
    ActivityIcons::add("dailyconsume", {.redDot = [] { return dailyConsumeControllerModel().isNotice(); }});
    dailyConsumeControllerModel().dailyconsume.connect(*this, [] { ActivityIcons::refresh({"dailyconsume"}); });
}
