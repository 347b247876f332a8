/*
 * Passes the carnival's server replies to CarnivalModel and opens its window. Info replies replace
 * what the model holds, while fetch and buy replies change the matching rows in it. The double
 * recharges depend on the carnival's icon being on, which is checked both when asking and when the
 * answer arrives.
 */
#include "features/events/carnival/CarnivalController.h"

#include "features/events/carnival/CarnivalModel.h"
#include "features/events/carnival/CarnivalView.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/wonderful.send.h"

FEATURE_ENTRY(CarnivalController)

namespace {

constexpr const char* CARNIVAL_CONTROLLER_ICON_KEY = "wonderful_carnival_activity";

CarnivalModel& carnivalControllerModel() {
    return CarnivalModel::getInstance();
}

}  // namespace

void CarnivalController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CARNIVAL_VIEW, "allPlist/carnival.plist");
    listen<EventType::CLEAR_DOUBLE_RECHARGE_INFO>([] { carnivalControllerModel().clearDoubleRechargeInfo(); });

    onMessage<moxproto::m_wonderful_activity_info_toc>(
        [](const auto& reply) { carnivalControllerModel().setOpenActList(reply); });
    onMessage<moxproto::m_wonderful_double_info_toc>([](const auto& reply) {
        // An answer that comes after the carnival ended has nothing to double.
        if (CarnivalModel::isInState()) return carnivalControllerModel().setDoubleRechargeInfo(reply);
        carnivalControllerModel().clearDoubleRechargeInfo();
    });
    onMessage<moxproto::m_wonderful_recharge_info_toc>(
        [](const auto& reply) { carnivalControllerModel().setTotalRechargeInfo(reply); });
    // The model gets just the id and looks for it in the rows of the last info reply, so without
    // such a reply nothing is marked.
    onMessage<moxproto::m_wonderful_recharge_fetch_toc>(
        [](const auto& reply) { carnivalControllerModel().updateTotalRechargeInfo(reply.id()); });
    onMessage<moxproto::m_wonderful_consume_info_toc>(
        [](const auto& reply) { carnivalControllerModel().setDailyRechargeInfo(reply); });
    onMessage<moxproto::m_wonderful_consume_fetch_toc>(
        [](const auto& reply) { carnivalControllerModel().updateDailyRechargeInfo(reply.id()); });
    onMessage<moxproto::m_wonderful_sell_info_toc>(
        [](const auto& reply) { carnivalControllerModel().setLimitBuyInfo(reply); });
    onMessage<moxproto::m_wonderful_sell_buy_toc>(
        [](const auto& reply) { carnivalControllerModel().updateLimitBuyInfo(reply); });
    onMessage<moxproto::m_wonderful_show_n_toc>([](const auto& push) {
        // Stored before the refresh, because the icon's redDot reads these badges.
        carnivalControllerModel().updateNInfo(push);
        ActivityIcons::refresh({CARNIVAL_CONTROLLER_ICON_KEY});
    });
    // This list is kept apart from the tiers above: it is stored whether or not the carnival runs,
    // and clearing the double recharges leaves it alone.
    onMessage<moxproto::m_hefu_double_pay_info_toc>(
        [](const auto& reply) { carnivalControllerModel().setDoubleList(reply); });

    ActivityIcons::add(CARNIVAL_CONTROLLER_ICON_KEY, {.redDot = [] { return carnivalControllerModel().isNotice(); }});
}

// While the carnival runs, the result is not there on return: it comes with
// m_wonderful_double_info_toc. Clearing takes effect at once.
void CarnivalController::checkDoubleInfo() {
    if (CarnivalModel::isInState()) return send::m_wonderful_double_info_tos();
    carnivalControllerModel().clearDoubleRechargeInfo();
}
