/*
 * Wires four server reports to the models and to the main screen's red dots. Each request is
 * registered to be asked on entering the world; its reply is stored in the model, and then the
 * places that show it are told to look again. The month card touches its own icon, the recharge
 * history both its icon and the recharge button, and the growth fund and daily rebate the button
 * alone.
 */
#include "features/recharge/rechargeTabs/RechargeTabsController.h"

#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/recharge/rechargeTabs/DayRebateModel.h"
#include "features/recharge/rechargeTabs/GrowthModel.h"
#include "features/recharge/rechargeTabs/LishiRechargeModel.h"
#include "features/recharge/rechargeTabs/YueKaModel.h"
#include "proto/recharge_tabs.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(RechargeTabsController)

namespace {

constexpr const char* MONTH_CARD_ICON = "yueka";
constexpr const char* HISTORY_ICON = "lishileichong";

}  // namespace

void RechargeTabsController::init() {
    WorldEntry::ask(*this, {"m_month_card_info_tos", send::m_month_card_info_tos});
    WorldEntry::ask(*this, {"m_lishi_recharge_info_tos", send::m_lishi_recharge_info_tos});
    onMessage<moxproto::m_month_card_info_toc>([](const auto& reply) {
        // The model is set before the refresh, since the icon's red-dot callback reads the model.
        YueKaModel::getInstance().info.set(reply);
        ActivityIcons::refresh({MONTH_CARD_ICON});
    });
    onMessage<moxproto::m_lishi_recharge_info_toc>([](const auto& reply) {
        LishiRechargeModel::getInstance().info.set(reply);
        ActivityIcons::refresh({HISTORY_ICON});
        mainUIHooks().rechargeChanged.emit();
    });

    ActivityIcons::add(MONTH_CARD_ICON, {.redDot = [] { return YueKaModel::getInstance().isNotice(); }});
    ActivityIcons::add(HISTORY_ICON, {.redDot = [] { return LishiRechargeModel::getInstance().isNotice(); }});
    iconHooks().getYueKaTime = [] { return YueKaModel::getInstance().getYueKaTime(); };
    // Each notice added here is one more source for the button's dot; it reads the model when
    // called, so it needs no update of its own.
    mainUIHooks().rechargeNotices.emplace_back([] { return LishiRechargeModel::getInstance().isNotice(); });
    keepForTheRechargeButton<GrowthModel, moxproto::m_growth_fund_info_toc>("m_growth_fund_info_tos",
                                                                            send::m_growth_fund_info_tos);
    keepForTheRechargeButton<DayRebateModel, moxproto::m_day_rebate_info_toc>("m_day_rebate_info_tos",
                                                                              send::m_day_rebate_info_tos);
}

// Model must be a singleton with an `info` field of type Reply and an `isNotice()`. The lambdas
// capture nothing, so each instantiation works on its own model, and storing comes before the
// signal that makes the button ask the notices again.
template <class Model, class Reply>
void RechargeTabsController::keepForTheRechargeButton(const char* request, void (*send)()) {
    WorldEntry::ask(*this, {request, send});
    onMessage<Reply>([](const Reply& reply) {
        Model::getInstance().info.set(reply);
        mainUIHooks().rechargeChanged.emit();
    });
    mainUIHooks().rechargeNotices.emplace_back([] { return Model::getInstance().isNotice(); });
}
