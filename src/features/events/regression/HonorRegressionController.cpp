/*
 * Ties the returning-player event's messages to its model and its icon. Replies with rows go
 * through `take` and claim answers through `honorRegressionControllerClaimed`; the model then
 * signals that the icon's dot is to be checked again. Some time after the player enters the world,
 * one request asks which sub-activities run, and its answer sets off requests for the rows that
 * can light the dot.
 */
#include "features/events/regression/HonorRegressionController.h"

#include "config/ActIconConstant.h"
#include "features/events/regression/HonorRegressionModel.h"
#include "features/events/regression/HonorRegressionView.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/regression.send.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(HonorRegressionController)

namespace {

constexpr const char* HONOR_REGRESSION_CONTROLLER_ICON_KEY = "new_regression";
/// The states are asked for this long after entering the world.
constexpr double STATES_DELAY = 30;

HonorRegressionModel& honorRegressionControllerModel() {
    return HonorRegressionModel::getInstance();
}

// Serves the four row replies, whose fields have the same names. An absent `days` or `today_pay`
// becomes an empty optional, so that the receiver can tell it from a 0 that was sent.
template <class Reply>
void take(int64_t kind, const Reply& reply) {
    honorRegressionControllerModel().setInfo(
        kind, {.rows = {reply.list().begin(), reply.list().end()},
               .days = reply.has_days() ? std::optional<int64_t>(reply.days()) : std::nullopt,
               .today_pay = reply.has_today_pay() ? std::optional(reply.today_pay()) : std::nullopt});
}

template <class Reply>
void honorRegressionControllerClaimed(int64_t kind, const Reply& reply) {
    ui::showTip("领取成功！");
    // Changes the one row in the model, so the dot follows the claim without the rows being asked
    // for again.
    honorRegressionControllerModel().setState(kind, reply.type());
}

}  // namespace

void HonorRegressionController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_HONORREGRESSION_VIEW, "allPlist/regression.plist");
    listen<EventType::GAME_ENTER>([this] {
        after(STATES_DELAY, [this] {
            // Checked when the delay is over, not when it starts: without the icon there is no dot
            // to feed.
            if (!MainUIModel::getInstance().isIconOn(ActIconConstant::HONORREGRESSION)) return;
            // Marks the next list as the one that must fetch the rows; at other times a list only
            // refreshes the model.
            fetchingStates_ = true;
            send::m_regression_info_tos();
        });
    });
    onMessage(&HonorRegressionController::m_regression_info_toc);
    // This kind has no claims: the model keeps no states for it and just passes the reply on.
    onMessage<moxproto::m_regression_denglu_info_toc>(
        [](const auto& reply) { take(HonorRegressionModel::COME_BACK, reply); });
    onMessage<moxproto::m_regression_seven_day_info_toc>(
        [](const auto& reply) { take(HonorRegressionModel::SEVEN_DAY, reply); });
    onMessage<moxproto::m_regression_first_pay_info_toc>(
        [](const auto& reply) { take(HonorRegressionModel::FIRST_PAY, reply); });
    onMessage<moxproto::m_regression_total_pay_info_toc>(
        [](const auto& reply) { take(HonorRegressionModel::TOTAL_PAY, reply); });
    onMessage<moxproto::m_regression_seven_day_fetch_toc>(
        [](const auto& reply) { honorRegressionControllerClaimed(HonorRegressionModel::SEVEN_DAY, reply); });
    onMessage<moxproto::m_regression_first_pay_fetch_toc>(
        [](const auto& reply) { honorRegressionControllerClaimed(HonorRegressionModel::FIRST_PAY, reply); });
    onMessage<moxproto::m_regression_total_pay_fetch_toc>(
        [](const auto& reply) { honorRegressionControllerClaimed(HonorRegressionModel::TOTAL_PAY, reply); });
    ActivityIcons::add(HONOR_REGRESSION_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return honorRegressionControllerModel().isNotice(); }});
    honorRegressionControllerModel().notice_change.connect(
        *this, [] { ActivityIcons::refresh({HONOR_REGRESSION_CONTROLLER_ICON_KEY}); });
}

void HonorRegressionController::m_regression_info_toc(const moxproto::m_regression_info_toc& reply) {
    if (fetchingStates_) {
        // Cleared before the requests go out, so one entry into the world sets off one round. If
        // sub-activities 1, 2 and 4 run, it asks for 2 and 4.
        fetchingStates_ = false;
        for (const auto& act : reply.list())
            if (act.type() != HonorRegressionModel::COME_BACK) requestInfo(act.type());
    }
    honorRegressionControllerModel().setActs(reply);
}

void HonorRegressionController::requestInfo(int64_t kind) {
    switch (kind) {
        case HonorRegressionModel::COME_BACK: return send::m_regression_denglu_info_tos();
        case HonorRegressionModel::SEVEN_DAY: return send::m_regression_seven_day_info_tos();
        case HonorRegressionModel::FIRST_PAY: return send::m_regression_first_pay_info_tos();
        case HonorRegressionModel::TOTAL_PAY: return send::m_regression_total_pay_info_tos();
        // The kinds can come from the server's list, so an unknown number is passed over without a
        // request.
        default: return;
    }
}
