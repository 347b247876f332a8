/*
 * Runs the group buy window: it asks for the activities, turns them into a menu of tabs and keeps
 * the voucher count current. Data arrives through signals of the shared model, which build
 * connects before it sends the request. A tab creates its page through newGroupBuyPage and takes
 * its badge from the model's notices.
 */
#include "features/recharge/groupBuy/CsGroupBuyPanel.h"

#include <algorithm>

#include "base/Text.h"
#include "features/recharge/groupBuy/CsGroupBuyModel.h"
#include "features/recharge/groupBuy/CsGroupBuyPages.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "proto/cross_tuangou.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Stack.h"

namespace {

using CsGroupBuyPanelModel = CsGroupBuyModel;

CsGroupBuyPanelModel& csGroupBuyPanelModel() {
    return CsGroupBuyPanelModel::getInstance();
}

// The sale has no notice of its own, so its tab, like one of an unknown type, stays without a
// badge.
bool badgeOf(int32_t type) {
    if (type == GROUP_BUY_ACT_CONSUME) return csGroupBuyPanelModel().isNoticeXf();
    if (type == GROUP_BUY_ACT_RECHARGE) return csGroupBuyPanelModel().isNoticeRecharge();
    return false;
}

}  // namespace

CsGroupBuyPanel::CsGroupBuyPanel(const OpenCloseRequest&) : EventHall({.title = "跨服团购", .badgeText = "N"}) {}

void CsGroupBuyPanel::build() {
    EventHall::build();
    setTitleLabel("#crossgroupbuy/title.png");
    showVouchers();
    listen<EventType::BAG_GOODS_CHANGE>([this] { showVouchers(); });
    watch(csGroupBuyPanelModel().act_list_change, [this] { updateMenu(); });
    watch(csGroupBuyPanelModel().updata_notice_info, [this] { refreshBadges(); });
    send::m_cross_tuangou_activity_info_tos();
}

void CsGroupBuyPanel::showVouchers() {
    if (!vouchers_) {
        auto count = ui::newLabel("", 22, ui::color::green);
        // The handle is taken before the label moves into the row; later calls change this label's
        // text and add no second row.
        vouchers_ = *count;
        ui::addChild(*this, ui::newRow(6, ui::newSpr("#crossgroupbuy/voucher.png"), std::move(count)), {928, 526},
                     anchor::RIGHT, 2);
    }
    vouchers_->setString(text::number(BagModel::getInstance().getAllGoodsBy410(CsGroupBuyPanelModel::VOUCHER)));
}

// Equal size alone would miss an exchange: with a menu of 1, 2, 3 and new activities 1, 2, 4, id 3
// is no longer found and the menu is rebuilt. Skipping an unchanged list leaves the open page
// alone.
void CsGroupBuyPanel::updateMenu() {
    const auto& activities = csGroupBuyPanelModel().getActivityList();
    // After the first build, the menu changes only when an activity has come or gone.
    if (built_ && activities.size() == menu_.size() &&
        std::ranges::all_of(menu_, [](int64_t id) { return csGroupBuyPanelModel().getActivityInfo(id) != nullptr; }))
        return;
    if (activities.empty()) return;
    built_ = true;
    std::vector<GroupBuyActivity> sorted = activities;
    std::ranges::stable_sort(sorted, {}, &GroupBuyActivity::act_id);
    menu_.clear();
    std::vector<Tab> tabs;
    for (const auto& activity : sorted) {
        menu_.push_back(activity.act_id());
        tabs.push_back({.label = activity.act_name(),
                        .page = [activity] { return newGroupBuyPage(activity); },
                        .badge = [type = activity.act_type()] { return badgeOf(type); }});
    }
    // The choice is kept by position, counted from 1. Position 3 with two tabs left falls back to
    // 1.
    const int selected = getSelectedIndex();
    setMenu(std::move(tabs), selected >= 1 && selected <= std::ssize(menu_) ? selected : 1);
}
