/*
 * Connects the event's server replies to the model, the panel and the activity icon. State replies
 * go straight into `LongdunActModel`, whose `noticeChanged` refreshes the icon's red dot. A dial
 * draw takes another path: its reply is passed on as an event for the dial's page, or frees the
 * dial if refused.
 */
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

// Names the icon both when it is added and when it is refreshed, so the two must match.
constexpr const char* LONGDUN_ACT_CONTROLLER_ICON_KEY = "longdunhuodong";

LongdunActModel& longdunActControllerModel() {
    return LongdunActModel::getInstance();
}

void m_shield_act_dial_do_toc(const moxproto::m_shield_act_dial_do_toc& reply) {
    if (!Helper::errorHandler(reply)) {
        // The page set this flag when it sent the draw, and ignores presses of its start button
        // while it is set. A refusal starts no reveal that would clear it later. On success it
        // stays set, for the page to clear.
        longdunActControllerModel().isrunning = false;
        return;
    }
    dispatchEvent<EventType::UDPATE_LONGDUNACT_WHEEL_RESULT>(reply);
}

}  // namespace

void LongdunActController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_LONGDUNACT_VIEW, "allPlist/longdunact.plist");
    onMessage<moxproto::m_shield_act_list_toc>(&LongdunActModel::saveMenuInfo);
    onMessage<moxproto::m_shield_act_jingji_info_toc>(&LongdunActModel::setJingjiInfo);
    onMessage<moxproto::m_shield_act_login_info_toc>(&LongdunActModel::setLoginInfo);
    onMessage<moxproto::m_shield_act_lian_pay_info_toc>(&LongdunActModel::setLianchongInfo);
    onMessage<moxproto::m_shield_act_dial_info_toc>(&LongdunActModel::setWheelInfo);
    onMessage<moxproto::m_shield_act_shop_info_toc>(&LongdunActModel::setShopInfo);
    onMessage<moxproto::m_shield_act_acc_pay_info_toc>(&LongdunActModel::setAccpayInfo);
    onMessage<moxproto::m_shield_act_tip_toc>(&LongdunActModel::setRedTips);
    // A claim or purchase is answered by the sub-event's next state; a refusal shows its code's text.
    onMessage<moxproto::m_shield_act_jingji_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_login_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_lian_pay_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_acc_pay_fetch_toc>([] {});
    onMessage<moxproto::m_shield_act_shop_buy_toc>([] {});
    // The handler checks the reply's code itself, and has to run on a refusal too in order to free
    // the dial.
    onMessage(m_shield_act_dial_do_toc, Refusal::Handled);
    ActivityIcons::add(LONGDUN_ACT_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return longdunActControllerModel().isNotice(); }});
    // The dot is a function that the icon asks, so a change in the model needs this refresh to
    // show.
    ui::watch(this, longdunActControllerModel().noticeChanged,
              [] { ActivityIcons::refresh({LONGDUN_ACT_CONTROLLER_ICON_KEY}); });
}
