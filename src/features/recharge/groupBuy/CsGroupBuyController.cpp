/*
 * Connects the group buy's messages to its model, its panel to the opening event and its icon to a
 * red dot. State messages go straight to the model, whose signal brings the icon up to date; the
 * controller keeps no copy of that state.
 */
#include "features/recharge/groupBuy/CsGroupBuyController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/groupBuy/CsGroupBuyModel.h"
#include "features/recharge/groupBuy/CsGroupBuyPanel.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(CsGroupBuyController)

namespace {

constexpr const char* CS_GROUP_BUY_CONTROLLER_ICON = "cross_tuanggou_act";

CsGroupBuyModel& csGroupBuyControllerModel() {
    return CsGroupBuyModel::getInstance();
}

// A refused purchase shows its code's text before it comes here.
void m_cross_tuangou_gift_buy_toc(const moxproto::m_cross_tuangou_gift_buy_toc&) {
    ui::showTip("购买成功");
}

}  // namespace

void CsGroupBuyController::init() {
    panel_.opensOn(EventType::OPEN_CROSS_GROUP_BUY_VIEW, "allPlist/crossgroupbuy.plist");
    onMessage<moxproto::m_cross_tuangou_activity_info_toc>(&CsGroupBuyModel::setActivityList);
    onMessage<moxproto::m_cross_tuangou_gift_info_toc>(&CsGroupBuyModel::setGiftInfo);
    onMessage<moxproto::m_cross_tuangou_gift_item_info_toc>(&CsGroupBuyModel::updateGiftInfo);
    onMessage<moxproto::m_cross_tuangou_xiaofei_info_toc>(&CsGroupBuyModel::setXiaoFeiInfo);
    onMessage<moxproto::m_cross_tuangou_recharge_fangsong_info_toc>(&CsGroupBuyModel::setRechargeInfo);
    onMessage(m_cross_tuangou_gift_buy_toc);
    // A claim changes nothing here: the server sends the rows again.
    onMessage<moxproto::m_cross_tuangou_xiaofei_fetch_toc>([](const auto&) {});
    onMessage<moxproto::m_cross_tuangou_recharge_fangsong_fetch_toc>([](const auto&) {});
    // The dot is worked out from the model when asked for, so nothing here has to store it.
    ActivityIcons::add(CS_GROUP_BUY_CONTROLLER_ICON, {.redDot = [] { return csGroupBuyControllerModel().isNotice(); }});
    // The model emits this after storing a spending or recharge message, so the refreshed icon
    // reads the new rows.
    csGroupBuyControllerModel().updata_notice_info.connect(
        *this, [] { ActivityIcons::refresh({CS_GROUP_BUY_CONTROLLER_ICON}); });
}
