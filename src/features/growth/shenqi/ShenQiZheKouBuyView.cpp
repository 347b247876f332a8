/*
 * Sells the discounted goods of one shop in a pop-up. The constructor finds the shop from the
 * request's type; build() places the list, draws what ShenQiModel already holds and then requests
 * fresh entries. The model's quickShopDataUpdate signal leads back to showGoods(), which joins the
 * model's entries with their shop table rows for fillOffer() to draw. A purchase starts the same
 * round again, so the remaining counts come from the model and are not lowered here.
 */
#include "features/growth/shenqi/ShenQiZheKouBuyView.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/inventory/shop/ShopController.h"
#include "game/items/ShopEvents.h"
#include "game/items/ShopPrices.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/EventArgs.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/StrikeThrough.h"

namespace {

constexpr int64_t SHEN_QI_ZHE_KOU_BUY_VIEW_WHOLE = 100;  ///< a discount is the percentage charged

/// One listed goods with its row of the shop table.
struct Offer {
    DiscountEntry entry;
    gameconfig::shop2Row row;
};

void fillOffer(TableCell& cell, const Offer& offer) {
    const auto& row = offer.row;
    const MoneyType money = moneyTypeOfCurrency(row.currency());
    cell.place("icon", ui::newGoodsIcon({row.typeId(), 1, row.isBind()}));
    const auto item = gameconfig::itemVO().find(row.typeId());
    cell.setText("name", row.goodName(), ui::goodsColor(item ? item->color() : 0));
    cell.place("price", ui::newCostRow(money, discountedPrice(row.price(), row.discount()), {.caption = "现价："}));
    auto& oldPrice = cell.setText("oldPrice", "原价：" + text::number(row.price()), ui::color::grey);
    ui::strikeThrough(oldPrice, {.color = ui::color::grey});
    // True for 1 to 99: 100 charges the full price, and 0 or less counts as no discount.
    const bool discounted = row.discount() > 0 && row.discount() < SHEN_QI_ZHE_KOU_BUY_VIEW_WHOLE;
    // The label counts in tenths of the price, so 80 gives 8 and 85 gives 8.5; the cast to double
    // keeps the half that integer division would drop.
    cell.setText("off", text::number(static_cast<double>(row.discount()) / 10) + "折");
    cell.setShown({"badge", "off"}, discounted);
    cell.setText("left", fmt::format("剩余{}次", offer.entry.count),
                 offer.entry.count > 0 ? ui::color::green : ui::color::red);
    cell.place("buy", ui::newGreen3Button("购买",
                                          [shopId = row.shopId(), goodsId = row.goodsId()] {
                                              // Both ids are captured by value, since a tap comes
                                              // after this call has returned and the offer
                                              // reference may no longer hold.
                                              ShopController::buyGoodsHandler(shopId, goodsId, 1);
                                          }))
        .kind(ButtonKind::Buys)
        .setGrey(offer.entry.count <= 0);
}

}  // namespace

// A missing type counts as 0, and a type without a discount shop leaves an empty DiscountPopUp.
ShenQiZheKouBuyView::ShenQiZheKouBuyView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), shop_(ShenQiModel::discountShopOf(request.type.value_or(0)).value_or(DiscountPopUp{})) {}

void ShenQiZheKouBuyView::build() {
    setTitleTxt(shop_.title);
    place("list",
          ui::newList<Offer>({.cell = "ShenQiZheKouBuyView.row", .gap = 6, .emptyText = "暂无折扣商品"}, fillOffer));
    // Has to follow the placing of the list, which showGoods() fetches by name.
    showGoods();
    watch(ShenQiModel::getInstance().quickShopDataUpdate, [this](int64_t shopId) {
        if (shopId == shop_.shopId) showGoods();
    });
    // Each purchase changes what is left: the shop is asked again.
    listen<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>([this](const BoughtGoods& bought) {
        if (bought.shopId == shop_.shopId) ShopController::requestShopItems(shop_.shopId);
    });
    ShopController::requestShopItems(shop_.shopId);
}

// Goods newer than the shop table are left out.
void ShenQiZheKouBuyView::showGoods() {
    std::vector<Offer> offers;
    for (const DiscountEntry& entry : ShenQiModel::getInstance().getQuickShopData(shop_.shopId)) {
        const auto row = gameconfig::shop3().find(entry.goodsId);
        if (row && row->shopId() == shop_.shopId) offers.push_back({entry, *row});
    }
    get<ListView<Offer>>("list").show(offers);
}
