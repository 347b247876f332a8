#include "features/events/carnival/CarnivalController.h"

#include "features/events/carnival/CarnivalModel.h"
#include "features/events/carnival/CarnivalView.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/wonderful.send.h"

FEATURE_ENTRY(CarnivalController)

namespace {

constexpr const char* ICON_KEY = "wonderful_carnival_activity";

CarnivalModel& model() {
    return CarnivalModel::getInstance();
}

}  // namespace

void CarnivalController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CARNIVAL_VIEW, "allPlist/carnival.plist");
    listen<EventType::CLEAR_DOUBLE_RECHARGE_INFO>([] { model().clearDoubleRechargeInfo(); });

    onMessage<moxproto::m_wonderful_activity_info_toc>([](const auto& reply) { model().setOpenActList(reply); });
    onMessage<moxproto::m_wonderful_double_info_toc>([](const auto& reply) {
        // An answer that comes after the carnival ended has nothing to double.
        if (CarnivalModel::isInState()) return model().setDoubleRechargeInfo(reply);
        model().clearDoubleRechargeInfo();
    });
    onMessage<moxproto::m_wonderful_recharge_info_toc>([](const auto& reply) { model().setTotalRechargeInfo(reply); });
    onMessage<moxproto::m_wonderful_recharge_fetch_toc>(
        [](const auto& reply) { model().updateTotalRechargeInfo(reply.id()); });
    onMessage<moxproto::m_wonderful_consume_info_toc>([](const auto& reply) { model().setDailyRechargeInfo(reply); });
    onMessage<moxproto::m_wonderful_consume_fetch_toc>(
        [](const auto& reply) { model().updateDailyRechargeInfo(reply.id()); });
    onMessage<moxproto::m_wonderful_sell_info_toc>([](const auto& reply) { model().setLimitBuyInfo(reply); });
    onMessage<moxproto::m_wonderful_sell_buy_toc>([](const auto& reply) { model().updateLimitBuyInfo(reply); });
    onMessage<moxproto::m_wonderful_show_n_toc>([](const auto& push) {
        model().updateNInfo(push);
        ActivityIcons::refresh({ICON_KEY});
    });
    onMessage<moxproto::m_hefu_double_pay_info_toc>([](const auto& reply) { model().setDoubleList(reply); });

    ActivityIcons::add(ICON_KEY, {.redDot = [] { return model().isNotice(); }});
}

void CarnivalController::checkDoubleInfo() {
    if (CarnivalModel::isInState()) return send::m_wonderful_double_info_tos();
    model().clearDoubleRechargeInfo();
}
