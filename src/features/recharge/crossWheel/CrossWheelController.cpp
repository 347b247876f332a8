/*
 * Connects the wheel's server messages to its panel. Each handler looks the panel up anew when its
 * reply comes and does nothing if there is none. The draw's reply alone also decides about
 * isrunning: it clears the flag when nothing was won, and otherwise leaves that to the view.
 */
#include "features/recharge/crossWheel/CrossWheelController.h"

#include "features/inventory/bag/BagHooks.h"
#include "features/recharge/crossWheel/CrossWheelView.h"
#include "proto/cross_wheel.pb.h"

FEATURE_ENTRY(CrossWheelController)

void CrossWheelController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW, "allPlist/crossWheel.plist");
    onMessage<moxproto::m_cross_wheel_info_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updateInfo(reply);
    });
    onMessage<moxproto::m_cross_wheel_log_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updateLogs(reply);
    });
    onMessage<moxproto::m_cross_wheel_pool_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updatePool(reply.money());
    });
    onMessage<moxproto::m_cross_wheel_lottery_toc>([this](const auto& reply) {
        auto* view = panel_.get();
        // A result that arrives after closing must not touch the flag or a view that is gone.
        if (!view) return;
        // A success without entries of its own wins nothing, and frees the wheel as a failure does.
        if (!reply.is_success() || reply.self_log().empty()) {
            isrunning = false;
            return;
        }
        view->updateLotteryLog({reply.self_log().begin(), reply.self_log().end()});
    });
    // Appended to a shared list, so init must run just once.
    BagHooks::getInstance().gainFlightBlockers.push_back([] { return getInstance().isExistView(); });
}
