/*
 * Builds a window with two side tabs, whose pages are made by callbacks. The stored request picks
 * the starting tab and is handed to the recycle page, until the first page built resets its
 * options. Badges are worked out from the heirloom model and refreshed when the bag or the worn
 * equipment changes.
 */
#include "features/forge/heirloom/HeirloomView.h"

#include "features/forge/heirloom/HeirloomEquipView.h"
#include "features/forge/heirloom/HeirloomEvents.h"
#include "features/forge/heirloom/HeirloomModel.h"
#include "features/forge/heirloom/HeirloomRecycleView.h"
#include "features/forge/heirloom/HeirloomSetView.h"
#include "game/items/ItemEvents.h"
#include "ui/tabs/TabHost.h"

namespace {

HeirloomModel& heirloomViewModel() {
    return HeirloomModel::getInstance();
}

}  // namespace

HeirloomView::HeirloomView(const OpenCloseRequest& request) : BasePanel({.style = 1}), param_(request) {}

std::vector<std::string> HeirloomView::picturesAhead(const OpenCloseRequest& request) {
    // A request without an index counts as the equip tab, the same default that build() uses, so
    // both agree on which page opens first.
    if (request.index.value_or(HEIRLOOM_TAB_EQUIP) != HEIRLOOM_TAB_EQUIP) return {};
    return {HeirloomSetView::POWER_DIGITS};
}

// Only the first page built follows the request's recycle kind; every later visit starts on the first.
std::unique_ptr<Node> HeirloomView::firstPageOnce(std::unique_ptr<Node> page) {
    // The page was constructed before this call, as its argument, so the reset touches only what
    // pages built later receive.
    param_.options = HeirloomOpenOptions{};
    return page;
}

void HeirloomView::build() {
    setTitleTxt("热血神器");
    tabs_ = &ui::placeTabs(*this,
                           {
                               {.label = "神\n器",
                                .page = [this] { return firstPageOnce(std::make_unique<HeirloomEquipView>()); },
                                .badge =
                                    [] {
                                        // One set with something to do is enough to mark the
                                        // shared tab.
                                        return heirloomViewModel().isNoticeZhanshenEquip() ||
                                               heirloomViewModel().isNoticeShengmoEquip();
                                    }},
                               {.label = "分\n解",
                                .page = [this] { return firstPageOnce(std::make_unique<HeirloomRecycleview>(param_)); },
                                .badge = [] { return heirloomViewModel().isNoticeRecycle(); }},
                           },
                           {.style = ui::SIDE_TABS,
                            .tabSize = {57, 78},
                            .index = param_.index.value_or(HEIRLOOM_TAB_EQUIP),
                            .badgeText = "N"});
    // The callback uses tabs_, so the tabs have to be placed before this listens.
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::ROLE_EQUIP_CHANGED}, [this] { tabs_->refreshBadges(); });
}
