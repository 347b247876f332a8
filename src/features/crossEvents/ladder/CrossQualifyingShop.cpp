/*
 * Sells the goods of the shop that belongs to the own dan. The shop is chosen once, as the panel
 * is built; the tab's selection then asks for its goods, and each reply for that shop rebuilds the
 * sorted list from which the cards are filled. A purchase is followed by a fresh request, so the
 * counts left come from the server and are not reckoned here.
 */
#include "features/crossEvents/ladder/CrossQualifyingShop.h"

#include <algorithm>

#include "base/Text.h"
#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "features/inventory/shop/ShopController.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/shop2.h"
#include "ui/basics/Nodes.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"
#include "ui/text/StrikeThrough.h"

namespace {
constexpr int CROSS_QUALIFYING_SHOP_COLUMNS = 3;
// Discounts are in hundredths of the price, so 100 is the full price.
constexpr int WHOLE = 100;
}  // namespace

crossQualifyingShop::crossQualifyingShop(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {885, 470}}), defaultTab_(request.index.value_or(1)) {}

void crossQualifyingShop::build() {
    setTitleTxt("段 位 商 城");
    const auto row = CrossQualifyingModel::getInstance().getRankMatch_danVO();
    // Set before the tab bar is made, because selecting a tab asks for the goods of shopId_.
    // Without a row for the dan it is 0 and the tab's label is empty.
    shopId_ = row ? row->shop_id() : 0;
    place("tabs", ui::newTabBar({.labels = {row ? row->shop_name() : ""},
                                 .defaultSelected = defaultTab_,
                                 .onSelect = [this](int index) { changeTab(index); }}));
    list_ = place(
        "list", ui::newSimpleTableview({.cell = "crossQualifyingShop.card",
                                        .columns = CROSS_QUALIFYING_SHOP_COLUMNS,
                                        .scrollBar = true,
                                        .updateCell = [this](TableCell& cell, int index) { fillCard(cell, index); }}));
    listen<EventType::UPDATA_CROSSQUALIFYING_SHOP>([this](const moxproto::m_shop_items_toc& items) {
        // Replies for other shops come by the same event and must not replace these goods.
        if (items.shop_id() != shopId_) return;
        goods_.clear();
        // The two lists run in parallel; goods without an amount count as sold out.
        for (int place = 0; place < items.sale_list_size(); ++place)
            goods_.push_back({items.sale_list(place), place < items.amount_list_size() ? items.amount_list(place) : 0});
        // Goods still to be had come first, each group by id: 8103003 with 1 left, 8103001 with 0
        // and 8103002 with 3 become 8103002, 8103003, 8103001.
        std::ranges::stable_sort(goods_, [](const Goods& a, const Goods& b) {
            if ((a.count == 0) != (b.count == 0)) return b.count == 0;
            return a.id < b.id;
        });
        if (TableView* list = list_.get()) list->flushView(std::ssize(goods_));
    });
}

void crossQualifyingShop::changeTab(int index) {
    // tab_ starts empty, so the first selection passes whatever its index; selecting the same tab
    // again asks for nothing.
    if (tab_ == index) return;
    tab_ = index;
    ShopController::requestShopItems(shopId_);
}

void crossQualifyingShop::fillCard(TableCell& cell, int index) const {
    // The table counts its cells from 1; at() throws for an index outside the goods.
    const Goods& goods = goods_.at(index - 1);
    const auto row = gameconfig::shop2().find(goods.id);
    // Goods without a row hide their cell, and a cell hidden before is shown again for goods that
    // have one.
    cell.setVisible(row.has_value());
    if (!row) return;
    cell.place("icon", ui::newGoodsIcon({row->typeId(), 0, row->isBind()}, 0.8f));
    cell.setText("name", row->goodName());
    auto& price = cell.setText("price", text::number(row->price()));
    ui::strikeThrough(price, {.picture = "#crossQualifyingShop/strike.png"});
    // Reckoned as a double to keep the fraction: 25 at a discount of 90 gives 22.5.
    cell.setText("special", text::number(static_cast<double>(row->price()) * row->discount() / WHOLE),
                 ui::color::green);
    // The lambda holds copies of the ids and nothing of the cell. It buys by the row's shop but
    // asks again for the panel's, the one the listener accepts.
    cell.place("buy", ui::newGreen3Button("购买",
                                          [shop = row->shopId(), id = row->goodsId(), panelShop = shopId_] {
                                              ShopController::buyGoodsHandler(shop, id, 1);
                                              ShopController::requestShopItems(panelShop);
                                          }))
        .setGrey(goods.count <= 0);
    cell.setText("count", "可购买" + std::to_string(goods.count) + "次", ui::color::red);
}
