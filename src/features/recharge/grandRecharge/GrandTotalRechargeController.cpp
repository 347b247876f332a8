/*
 * Connects the accumulated recharge window, its server messages and its main-screen icon. Answers
 * from the server go first into the model, then to the open view as an event, and last to the main
 * screen, whose red dot is computed from the model. Requests go out through the two send methods
 * and change nothing locally.
 */
#include "features/recharge/grandRecharge/GrandTotalRechargeController.h"

#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeEvents.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeModel.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeView.h"
#include "proto/accpay.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/events/Dispatcher.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(GrandTotalRechargeController)

namespace {

// The icon is added and refreshed under this one key, so both uses must agree.
constexpr const char* GRAND_TOTAL_RECHARGE_CONTROLLER_ICON_KEY = "leijilianchong";

GrandTotalRechargeModel& grandTotalRechargeControllerModel() {
    return GrandTotalRechargeModel::getInstance();
}

// Call this after the model has changed, since the icon's red dot reads the model.
void tellMainScreen() {
    MainUIModel::getInstance().leiJiLianChongNotice.emit();
    ActivityIcons::refresh({GRAND_TOTAL_RECHARGE_CONTROLLER_ICON_KEY});
}

// The model is set before the event goes out, so a listener that reads it finds the new state.
void m_accpay_info_toc(const moxproto::m_accpay_info_toc& info) {
    grandTotalRechargeControllerModel().setAccpayInfo(info);
    dispatchEvent<EventType::UPDATE_GRANDTORECHARGE_VIEW>(info);
    tellMainScreen();
}

// A refused claim shows its reason and changes nothing, rather than being toasted as a success.
void m_accpay_fetch_toc(const moxproto::m_accpay_fetch_toc& reply) {
    ui::showTip("领奖成功");
    grandTotalRechargeControllerModel().changeAccpayInfo(reply);
    dispatchEvent<EventType::FENTCH_UPDATE_GRANDTORECHARGE_VIEW>(reply);
    tellMainScreen();
}

}  // namespace

void GrandTotalRechargeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_GRANDTORECHARGE_VIEW, "allPlist/grandrecharge.plist");
    onMessage(m_accpay_info_toc);
    onMessage(m_accpay_fetch_toc);
    WorldEntry::ask(*this, {.name = "m_accpay_info_tos", .send = send::m_accpay_info_tos, .delay = 1});
    // The dot is a function rather than a stored value, so it gives the model's state at the time
    // it is asked.
    ActivityIcons::add(GRAND_TOTAL_RECHARGE_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return grandTotalRechargeControllerModel().isNotice(); }});
}

void GrandTotalRechargeController::m_accpay_info_tos() {
    send::m_accpay_info_tos();
}

// The claim's result arrives separately as `m_accpay_fetch_toc`, and the model is updated there.
void GrandTotalRechargeController::m_accpay_fetch_tos(int64_t accpay, int64_t day) {
    send::m_accpay_fetch_tos(accpay, day);
}
