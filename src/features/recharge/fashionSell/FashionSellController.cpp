/*
 * Ties the sale's server messages, its panel and its main-screen icon together. A received state
 * goes into the model, whose change signal then refreshes the icon, and the icon reads its end
 * time back from the model. Payments pass straight through to the server. The main screen's icon
 * list decides both whether the panel may open and when an open one has to go.
 */
#include "features/recharge/fashionSell/FashionSellController.h"

#include "config/ActIconConstant.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/fashionSell/FashionSellModel.h"
#include "features/recharge/fashionSell/FashionSellView.h"
#include "proto/skin_sale.send.h"
#include "ui/notices/CodeReason.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(FashionSellController)

namespace {

constexpr const char* FASHION_SELL_CONTROLLER_ICON_KEY = "fashionsell";

bool isSaleOn() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::ICON_FASHIONSELL);
}

FashionSellModel& fashionSellControllerModel() {
    return FashionSellModel::getInstance();
}

/// A refused payment shows the error table's text for its code, and nothing for a code without one.
void m_skin_sale_pay_toc(const moxproto::m_skin_sale_pay_toc& reply) {
    if (reply.err_code() > 0) ui::showCodeReason(reply.err_code());
}

}  // namespace

void FashionSellController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FASHIONSELL_VIEW,
                   {.atlases = {"allPlist/fashionSell.plist"}, .gate = [](const OpenCloseRequest&) {
                        if (isSaleOn()) return true;
                        ui::showTip("活动未开启");
                        return false;
                    }});
    onMessage<moxproto::m_skin_sale_info_toc>([](const auto& info) { fashionSellControllerModel().saveData(info); });
    // The error code is shown by the function above, so the refusal is registered as handled here.
    onMessage(m_skin_sale_pay_toc, Refusal::Handled);
    listen<EventType::UPDATE_ICON_LIST>(&FashionSellController::updateIconList);
    ActivityIcons::add(FASHION_SELL_CONTROLLER_ICON_KEY,
                       {.endTime = [] { return fashionSellControllerModel().getTimeEnd(); },
                        .firstRequest = [] { send::m_skin_sale_info_tos(); }});
    fashionSellControllerModel().fashionsell_data_change.connect(
        *this, [] { ActivityIcons::refresh({FASHION_SELL_CONTROLLER_ICON_KEY}); });
}

// The gate is asked only when the panel is being opened, so one that is already open when the icon
// goes off must be closed here.
void FashionSellController::updateIconList() {
    if (!isSaleOn()) panel_.close();
}

void FashionSellController::m_skin_sale_pay_tos(int64_t rmbBuy) {
    send::m_skin_sale_pay_tos(rmbBuy);
}
