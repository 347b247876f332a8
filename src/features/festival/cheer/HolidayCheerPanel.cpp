/*
 * Turns the list of running sub-activities into the window's tabs. Each act's key gives an id, the
 * id finds a row in one table, and the row supplies both the page factory and the layout name.
 * Opening registers the watches and then asks the server. The answer reaches the model, whose
 * signal builds the menu, and later record or bag changes only refresh the dots. Both the picture
 * preload and the menu take their order and opening tab from the same two helpers, so they agree
 * on the page as long as the list is unchanged.
 */
#include "features/festival/cheer/HolidayCheerPanel.h"
#include "features/festival/cheer/ServerCells.h"

#include <algorithm>

#include "base/Text.h"
#include "features/festival/cheer/ExchangeTabs.h"
#include "features/festival/cheer/GiftTabs.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/HuntNianShouView.h"
#include "features/festival/cheer/PurchaseTabs.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Rewards.h"
#include "proto/jieri2.send.h"
#include "ui/layout/LayoutUtil.h"

namespace {

using Sub = HolidayCheerModel::Sub;

HolidayCheerModel& holidayCheerPanelModel() {
    return HolidayCheerModel::getInstance();
}

/// The page of each sub-activity, and the layout that it draws; an id that this client does not know has none.
struct SubPage {
    int64_t id;
    // A plain function pointer that makes the page factory for an id, which lets the whole table
    // be constexpr.
    std::function<std::unique_ptr<Node>()> (*page)(int64_t);
    const char* layout;
};
constexpr SubPage SUB_PAGES[] = {
    {Sub::DOUBLE_GOLD, &ui::pageOf<DoubleGoldView, int64_t>, "DoubleGoldView"},
    {Sub::LOGIN_GIFT, &ui::pageOf<LoginGiftView, int64_t>, "LoginGiftView"},
    {Sub::RARE_TREASURES, &ui::pageOf<RareTreasuresView, int64_t>, "RareTreasuresView"},
    {Sub::DAILY_PURCHASE, &ui::pageOf<DailyPurchaseView, int64_t>, "DailyPurchaseView"},
    {Sub::SINGLE_REFILL, &ui::pageOf<SingleRefillView, int64_t>, "SingleRefillView"},
    {Sub::VALUE_REPLACEMENT, &ui::pageOf<ValueReplacementView, int64_t>, "ValueReplacementView"},
    {Sub::FIREWORKS, &ui::pageOf<FireworksCelebrationView, int64_t>, "FireworksCelebrationView"},
    {Sub::HUNT_NIAN_SHOU, &ui::pageOf<HuntNianShouView, int64_t>, "HuntNianShouView"},
};

const SubPage* subPageOf(int64_t id) {
    const auto found = std::ranges::find(SUB_PAGES, id, &SubPage::id);
    return found == std::end(SUB_PAGES) ? nullptr : found;
}

std::function<std::unique_ptr<Node>()> pageOf(int64_t id) {
    if (const SubPage* sub = subPageOf(id)) return sub->page(id);
    // An unknown id still gets a tab, with an empty node as its page.
    return [] { return ui::newNode(); };
}

int64_t idOf(const moxproto::p_jieri2_act& act) {
    // The key is text, so '8' becomes 8. A key without a number becomes 0, which no row of the
    // table has.
    const auto numbers = festival::numbersIn(act.key());
    return numbers.empty() ? 0 : numbers.front();
}

/// The running sub-activities in the order of their tabs.
std::vector<moxproto::p_jieri2_act> tabsInOrder() {
    std::vector<moxproto::p_jieri2_act> acts = holidayCheerPanelModel().getActiveTags();
    // The sort works on a copy and is stable: acts with equal `val1` keep the server's order.
    std::ranges::stable_sort(acts, {}, &moxproto::p_jieri2_act::val1);
    return acts;
}

/// The tab that the panel opens at, counted from 1, of so many.
int tabOpened(std::optional<int> asked, size_t tabs) {
    const int tab = asked.value_or(1);
    // With 3 tabs, 2 stays 2, while 0 and 9 both become 1. No tabs also give 1, so callers must
    // rule out an empty list first.
    return tab < 1 || static_cast<size_t>(tab) > tabs ? 1 : tab;
}

}  // namespace

std::vector<std::string> HolidayCheerPanel::firstPagePictures(const OpenCloseRequest& request) {
    const std::vector<moxproto::p_jieri2_act> acts = tabsInOrder();
    if (acts.empty()) return {};
    const SubPage* first = subPageOf(idOf(acts.at(tabOpened(request.index, acts.size()) - 1)));
    return first ? LayoutUtil(first->layout).getPictures() : std::vector<std::string>{};
}

// The index is kept as asked, because the number of tabs is not known until the list arrives.
HolidayCheerPanel::HolidayCheerPanel(const OpenCloseRequest& request)
    : EventHall({.title = "欢度节日",
                 .isOn = [icon = request.iconid.value_or(0)] { return MainUIModel::getInstance().isIconOn(icon); }}),
      selectIndex_(request.index.value_or(1)) {}

void HolidayCheerPanel::build() {
    EventHall::build();
    // The tabs come with the answer to this, not from what the model kept of an earlier opening.
    watch(holidayCheerPanelModel().activeTags_update, [this] { createTableView(); });
    watch(holidayCheerPanelModel().HolidayCheerInfo_update, [this] { refreshBadges(); });
    // The exchanges' dots follow the bag.
    listen<EventType::BAG_GOODS_CHANGE>([this] { refreshBadges(); });
    // Sent last, when the watches that build the tabs are already in place.
    send::m_jieri2_all_info_act_tos();
}

void HolidayCheerPanel::createTableView() {
    const std::vector<moxproto::p_jieri2_act> acts = tabsInOrder();
    // An empty list leaves `built_` as it is, so the first list with tabs still opens at the tab
    // asked for.
    if (acts.empty()) return;
    std::vector<Tab> tabs;
    for (const auto& act : acts) {
        const int64_t id = idOf(act);
        tabs.push_back(
            {.label = act.val2(), .page = pageOf(id), .badge = [id] { return holidayCheerPanelModel().isNotice(id); }});
    }
    // Only the first menu is given a tab to open at; later answers replace the tabs without naming
    // one.
    if (built_) return setMenu(std::move(tabs));
    selectIndex_ = tabOpened(selectIndex_, tabs.size());
    built_ = true;
    setMenu(std::move(tabs), selectIndex_);
}
