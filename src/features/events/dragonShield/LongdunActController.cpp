#include "features/events/dragonShield/LongdunActController.h"

#include "features/events/dragonShield/LongdunActEvents.h"
#include "features/events/dragonShield/LongdunActModel.h"
#include "features/events/dragonShield/LongdunActPanel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/shield_act.pb.h"
#include "runtime/Helper.h"
#include "runtime/events/Dispatcher.h"

FEATURE_ENTRY(LongdunActController)

namespace {

constexpr const char* ICON_KEY = "longdunhuodong";

LongdunActModel& model() {
    return LongdunActModel::getInstance();
}

void m_shield_act_dial_do_toc(const moxproto::m_shield_act_dial_do_toc& reply) {
    if (!Helper::errorHandler(reply)) {
        model().isrunning = false;
        return;
    }
    dispatchEvent<EventType::UDPATE_LONGDUNACT_WHEEL_RESULT>(reply);
}

}  // namespace

void LongdunActController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_LONGDUNACT_VIEW, "allPlist/longdunact.plist");
    onMessage<moxproto::m_shield_act_list_toc>([](const auto& reply) { model().saveMenuInfo(reply); });
    onMessage<moxproto::m_shield_act_jingji_info_toc>([](const auto& reply) { model().setJingjiInfo(reply); });
    onMessage<moxproto::m_shield_act_login_info_toc>([](const auto& reply) { model().setLoginInfo(reply); });
    onMessage<moxproto::m_shield_act_lian_pay_info_toc>([](const auto& reply) { model().setLianchongInfo(reply); });
    onMessage<moxproto::m_shield_act_dial_info_toc>([](const auto& reply) { model().setWheelInfo(reply); });
    onMessage<moxproto::m_shield_act_shop_info_toc>([](const auto& reply) { model().setShopInfo(reply); });
    onMessage<moxproto::m_shield_act_acc_pay_info_toc>([](const auto& reply) { model().setAccpayInfo(reply); });
    onMessage<moxproto::m_shield_act_tip_toc>([](const auto& push) { model().setRedTips(push); });
    // A claim or purchase is answered by the sub-event's next state; a refusal shows its code's text.
    onMessage<moxproto::m_shield_act_jingji_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_login_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_lian_pay_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_acc_pay_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_shop_buy_toc>([] {});
    onMessage(m_shield_act_dial_do_toc, Refusal::Handled);
    ActivityIcons::add(ICON_KEY, {.redDot = [] { return model().isNotice(); }});
    ui::watch(this, model().noticeChanged, [] { ActivityIcons::refresh({ICON_KEY}); });
}
