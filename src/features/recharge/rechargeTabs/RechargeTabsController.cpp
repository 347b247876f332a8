#include "features/recharge/rechargeTabs/RechargeTabsController.h"

#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/recharge/rechargeTabs/LishiRechargeModel.h"
#include "features/recharge/rechargeTabs/YueKaModel.h"
#include "proto/recharge_tabs.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(RechargeTabsController)

namespace {

constexpr const char* MONTH_CARD_ICON = "yueka";
constexpr const char* HISTORY_ICON = "lishileichong";

YueKaModel& yueKa() {
    return YueKaModel::getInstance();
}

LishiRechargeModel& lishiRecharge() {
    return LishiRechargeModel::getInstance();
}

}  // namespace

void RechargeTabsController::init() {
    WorldEntry::ask(*this, {"m_month_card_info_tos", send::m_month_card_info_tos});
    WorldEntry::ask(*this, {"m_lishi_recharge_info_tos", send::m_lishi_recharge_info_tos});
    onMessage<moxproto::m_month_card_info_toc>([](const auto& reply) {
        yueKa().info.set(reply);
        ActivityIcons::refresh({MONTH_CARD_ICON});
    });
    onMessage<moxproto::m_lishi_recharge_info_toc>([](const auto& reply) {
        lishiRecharge().info.set(reply);
        ActivityIcons::refresh({HISTORY_ICON});
        mainUIHooks().rechargeChanged.emit();
    });

    ActivityIcons::add(MONTH_CARD_ICON, {.redDot = [] { return yueKa().isNotice(); }});
    ActivityIcons::add(HISTORY_ICON, {.redDot = [] { return lishiRecharge().isNotice(); }});
    iconHooks().getYueKaTime = [] { return yueKa().getYueKaTime(); };
    mainUIHooks().rechargeNotices.emplace_back([] { return lishiRecharge().isNotice(); });
}
