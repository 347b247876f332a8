/*
 * Builds the quick-buy dialog from the options in the opening request and sends the purchase on.
 * The number selector drives the total row through its callback, and its maximum button asks how
 * many the player can afford. Both the selector's cap and the affordable count come from the same
 * limit, so neither can exceed it. Confirming closes the dialog and passes the count to the
 * caller's handler or, without one, to the shop controller.
 */
#include "features/inventory/shop/GoodsBuyView.h"

#include <algorithm>
#include <cstdint>

#include "features/inventory/shop/ShopController.h"
#include "game/items/ShopPrices.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/NumberSelect.h"
#include "ui/layout/ScreenRoom.h"

GoodsBuyView::GoodsBuyView(const OpenCloseRequest& request)
    : BasePanel({.style = 5}), options_(optionsOf<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(request)) {}

void GoodsBuyView::build() {
    const ShopOffer& offer = options_.data;
    const MoneyType money = moneyTypeOfCurrency(offer.currency);
    const int64_t price = discountedPrice(offer.price, offer.discount);
    // Keeps its own copy of the offer, as the selector's callback runs long after this method has
    // returned. The count goes into the price function so that rounding happens once for the lot:
    // 3 at 1.5 cost 5, not 6.
    const auto totalOf = [offer](int64_t count) { return discountedPrice(offer.price, offer.discount, count); };

    setTitleTxt("购买物品");
    const auto& icon = place("icon", ui::newGoodsIcon({offer.typeId, 1, options_.isBind}));
    auto& name = place("name", ui::newGoodsName(*icon.getModel(), 24));
    if (!offer.goodName.empty()) name.setString(offer.goodName);
    place("price", ui::newCostRow(money, price, {.caption = "单价："}));
    auto& total = place("total", ui::newCostRow(money, price, {.caption = "总价："}));
    auto& count = place(
        "count", ui::newNumberSelect(
                     {.max = mostAtOnce(),
                      .onChange = [&total, money, totalOf](int64_t chosen) { total.show(money, totalOf(chosen)); },
                      .maxButton = true,
                      .mostWanted = [this] { return mostAffordable(); }}));
    if (options_.num > 1) {
        // An offered count is cut to the cap, and the total is then worked out from what the
        // selector really holds.
        count.setValue(std::min(options_.num, mostAtOnce()));
        total.show(money, totalOf(count.getValue()));
    }
    if (!options_.tips.empty()) setText("tips", options_.tips, ui::color::yellow);
    place("cancelBtn", ui::newYellow1Button("取 消", [this] { close(); })).kind(ButtonKind::Closes);
    place("buyBtn", ui::newGreen1Button("购 买", [this, &count] { buy(count.getValue()); })).kind(ButtonKind::Buys);
    // It often opens with a toast that says why (the goods that a button needs ran out): the price and the total are
    // read before it is answered, so the toasts keep clear of it as of an alert.
    ScreenRoom::getInstance().standInFront(*this);
}

int64_t GoodsBuyView::mostAtOnce() const {
    constexpr int64_t UNLESS_GIVEN = 999;
    // Zero or less means that no cap was given, for both options. With maxNum 0 and limitNum 3 the
    // result is min(999, 3) = 3; the result is at least 1.
    const int64_t most = options_.maxNum > 0 ? options_.maxNum : UNLESS_GIVEN;
    return options_.limitNum > 0 ? std::min(most, options_.limitNum) : most;
}

int64_t GoodsBuyView::mostAffordable() const {
    constexpr int64_t WHOLE = 100;
    const ShopOffer& offer = options_.data;
    // In hundredths of a coin, as the total is reckoned before it is rounded up once for the lot.
    const int64_t unitCents = offer.price * (offer.discount > 0 ? offer.discount : WHOLE);
    // Free goods would divide by zero below, and money does not limit them anyway.
    if (unitCents <= 0) return mostAtOnce();
    const int64_t money = std::max<int64_t>(0, ui::spendable(moneyTypeOfCurrency(offer.currency)));
    // Multiplying by 100 could overflow for a huge balance, so that case divides the largest int64
    // instead. Normally, 10 coins at 150 hundredths each give 1000 / 150 = 6.
    const int64_t paid = money > INT64_MAX / WHOLE ? INT64_MAX / unitCents : money * WHOLE / unitCents;
    return std::clamp<int64_t>(paid, 1, mostAtOnce());
}

void GoodsBuyView::buy(int64_t count) {
    close();
    // A caller's own handler replaces the shop purchase entirely; no request is sent from here
    // then.
    if (options_.buyHandler) return options_.buyHandler(count);
    ShopController::buyGoodsHandler(options_.data.shopId, options_.data.goodsId, count);
}
