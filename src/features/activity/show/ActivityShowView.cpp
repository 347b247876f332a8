/*
 * Builds a tab bar from the configured rows and swaps one page in and out below it, the row's type
 * deciding which layer is made. Names in forced_ are crossed off as their tabs are shown, and the
 * close handler reads what is left. A shop page asks for its goods when built and draws nothing of
 * them itself; updateView, passed down through the shop_ handle, later takes them from
 * ActivityShowModel and creates the cards.
 */
#include "features/activity/show/ActivityShowView.h"

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Activities.h"
#include "features/activity/show/ActivityShowEvents.h"
#include "features/activity/show/ActivityShowModel.h"
#include "features/inventory/shop/ShopController.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/AlertView.h"

namespace {

/// The kinds of tab, `type`: a timed shop, or the introduction of a way of play.
constexpr int64_t XIANSHISHANGDIAN = 1;
constexpr int64_t WANFAJIESHAO = 2;
constexpr float ROW_WIDTH = 800;

// The discount is a percentage of the price to pay, not the part taken off: a price of 200 with
// discount 80 gives 160.
double priceOf(const gameconfig::shop2Row& row) {
    return static_cast<double>(row.discount()) / 100 * static_cast<double>(row.price());
}

// The button's callback keeps its own copy of the row, because it runs after this function has
// returned. The quoted price is for the question only; the request carries the ids and a count of
// 1.
void confirmPurchase(const gameconfig::shop2Row& row) {
    ui::createAlertView({.desc = HtmlUtil::format("是否确定花费{}钻石购买该道具？", priceOf(row)),
                         .btns = {{"取 消"},
                                  {"确 定", [row] { ShopController::buyGoodsHandler(row.shopId(), row.goodsId(), 1); },
                                   ButtonKind::Buys}},
                         .alertTag = "activityShowShopBuy"});
}

void showStock(UIButton& button, int64_t num) {
    button.setString(num > 0 ? "购 买" : "已购买");
    button.setGrey(num <= 0);
}

}  // namespace

ActivityShowView::ActivityShowView(const OpenCloseRequest& request)
    : rows_(gameconfig::activityShowTabs()),
      forced_(optionsOf<EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW>(request).force_open_config) {}

void ActivityShowView::build() {
    // The title comes from the last row; back() on an empty vector is undefined, hence the check.
    setTitleTxt(rows_.empty() ? "" : rows_.back().title());
    std::vector<std::string> labels;
    for (const auto& row : rows_) labels.push_back(row.tab_name());
    place("tabs", ui::newTabBar({.labels = labels,
                                 .tabSize = {140, 41},
                                 .defaultSelected = forced_.empty() ? 1 : tabOf(forced_.front()),
                                 .onSelect = [this](int tab) { onTabChange(tab); }}));
}

// Tabs count from 1 while the vector counts from 0, so a match at offset 2 is tab 3. A name
// without a row falls back to tab 1.
int ActivityShowView::tabOf(const std::string& name) const {
    const auto found = std::ranges::find(rows_, name, &gameconfig::activityShowRow::tab_name);
    return found == rows_.end() ? 1 : static_cast<int>(found - rows_.begin()) + 1;
}

void ActivityShowView::onTabChange(int tab) {
    // The old page goes before the row is looked up, and the handle is emptied with it, so
    // updateView reaches a shop only while its tab is the shown one.
    removeChildByName("page");
    shop_.reset();
    const auto* row = nth(rows_, tab);
    if (!row) return;
    if (row->type() == XIANSHISHANGDIAN) {
        shop_ = place("page", std::make_unique<ActivityShowShopView>(*row));
    } else if (row->type() == WANFAJIESHAO) {
        place("page", std::make_unique<ActivityShowWanFaView>(*row));
    }
    // Showing a tab by any route counts as a visit, and one entry is removed for it. Tabs that
    // were not forced find nothing here.
    if (const auto visited = std::ranges::find(forced_, row->tab_name()); visited != forced_.end())
        forced_.erase(visited);
}

void ActivityShowView::onCloseClickedHandler() {
    // With two forced names left, the first two presses select their tabs, each selection shortens
    // the list, and the third press closes the panel.
    if (forced_.empty()) return closePanel(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW);
    get<TabBar>("tabs").select(tabOf(forced_.front()));
}

void ActivityShowView::updateView() {
    if (auto* shop = shop_.get()) shop->updateView();
}

void ActivityShowShopView::build() {
    setPicture("bg", "#activityShow/" + row_.bg_name() + ".png");
    place("saleTime", ui::newHtmlLabel(HtmlUtil::font("售卖时间：更新3天内", ui::color::green)));
    ShopController::requestShopItems(ActivityShowModel::SHOP);
}

void ActivityShowShopView::updateView() {
    const auto& goods = ActivityShowModel::getInstance().getShopItems();
    // Stored buttons mean the cards are already built, so later updates change only the button's
    // text and grey state.
    if (!buttons_.empty()) {
        for (const auto& good : goods)
            if (auto* button = valueOr(buttons_, good.shopId)) showStock(*button, good.num);
        return;
    }
    // Each good gets an equal slot: four goods give a gap of 200 and centres at 100, 300, 500 and
    // 700. The check avoids dividing by zero.
    const float gap = goods.empty() ? 0 : ROW_WIDTH / static_cast<float>(goods.size());
    auto& row = place("goods", ui::newNode({ROW_WIDTH, 100}));
    for (size_t k = 0; k < goods.size(); ++k) {
        const auto& good = goods[k];
        // A good without its shop row is skipped but k still advances, so its slot stays blank.
        if (!good.shopVO) continue;
        const auto& shop = *good.shopVO;
        auto card = ui::newView("ActivityShowView.good");
        auto& icon = card->place("icon", ui::newGoodsIcon({shop.typeId(), good.num, shop.isBind()}));
        icon.setItemNum(0);
        card->place("price",
                    ui::newMoneyLabel(MONEY_TYPE_GOLD, text::number(priceOf(shop)), {.color = ui::color::blue}));
        auto& buy =
            card->place("buy", ui::newYellow3Button("购 买", [shop] { confirmPurchase(shop); })).kind(ButtonKind::Buys);
        showStock(buy, good.num);
        // The map only borrows the button, which belongs to the card. Moving the card into the row
        // hands over ownership without moving the button in memory, so the pointer stays valid.
        buttons_[good.shopId] = &buy;
        ui::addChild(row, std::move(card), {gap * (static_cast<float>(k) + 0.5f), 50}, anchor::CENTER);
    }
}

void ActivityShowWanFaView::build() {
    setPicture("bg", "#activityShow/" + row_.bg_name() + ".jpg");
}
