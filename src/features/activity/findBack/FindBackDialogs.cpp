/*
 * Builds the popup that retrieves missed rewards, the popup that buys a shop offer, and the list
 * row that opens the first. The row passes a copy of its entry in the open request; in the popup
 * one chosen count drives three cost rows and goes out with the kind of retrieval of the tapped
 * button. The purchase popup works alike with a single total and buys through the shop controller.
 * Both popups keep their options as members, because the button handlers need them after build has
 * returned.
 */
#include "features/activity/findBack/FindBackDialogs.h"

#include <fmt/format.h>

#include "features/activity/findBack/FindBackController.h"
#include "features/activity/findBack/FindBackRow.h"
#include "features/inventory/shop/ShopController.h"
#include "game/items/ShopPrices.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"

namespace {

constexpr float COUNT_SCALE = 0.8F;
/// The purchase popup's most at once when the request gives none.
constexpr int64_t MOST_UNLESS_GIVEN = 10;
/// The row layer's reward places; those without a reward show an empty frame.
constexpr size_t CELL_REWARDS = 4;

// One way of retrieving: the layout names of its button and cost row, the caption, the kind sent
// to the server and the money its cost is shown in.
struct BuyButton {
    const char* name;
    const char* cost;
    const char* caption;
    RetrieveBuy buy;
    MoneyType money;
};
// The order counts: costs_ is filled in this order and showCosts pairs the two by index.
constexpr BuyButton BUY_BUTTONS[] = {
    {"buyIngots", "costIngots", "元宝找回", RetrieveBuy::Ingots, MONEY_TYPE_SILVER},
    {"buySingle", "costSingle", "1倍找回", RetrieveBuy::Single, MONEY_TYPE_GOLD},
    {"buyTriple", "costTriple", "3倍找回", RetrieveBuy::Triple, MONEY_TYPE_GOLD},
};

std::string itemLine(const config::Item& item) {
    // An item without a table row shows its type id in place of a name, so 5 of an unknown item
    // 123 read "123x5".
    const auto row = gameconfig::itemVO().find(item.typeid_);
    return fmt::format("{}x{}", row ? row->name() : std::to_string(item.typeid_), item.num);
}

/// What the role holds of a money; bound money counts the unbound beside it.
int64_t heldOf(MoneyType money) {
    if (money == MONEY_TYPE_BGOLD) return myRole().allGold();
    if (money == MONEY_TYPE_BSILVER) return myRole().allSilver();
    return myRole().money(money);
}

}  // namespace

// row_ is looked up with options_, so options_ must be declared before row_ in the class. row_ is
// empty when the table has no such type, and its uses check for that.
FindBackTipView::FindBackTipView(const OpenCloseRequest& request)
    : BasePanel({.style = 5, .size = {520, 357}}),
      options_(optionsOf<EventType::OPEN_CLOSE_FINDBACK_TIP_VIEW>(request)),
      row_(gameconfig::retrieve().find(options_.cfg.type)) {}

void FindBackTipView::build() {
    setTitleTxt("消费提示");
    const RetrieveEntry& entry = options_.cfg;
    // A negative remainder counts as 0, which keeps the selector's range below valid.
    const int64_t most = std::max<int64_t>(entry.remain_times, 0);
    if (row_) setPicture("kind", FindBackUtil::kindPicture(*row_));
    setText("times", fmt::format("可找回次数:{}次", entry.remain_times));
    int line = 0;
    // The line number rises only for items that are shown, so an empty item leaves no gap: if the
    // second of three is empty, the third goes to "reward2".
    for (const config::Item& item : options_.goodsTab)
        if (item.typeid_ != 0) setText(fmt::format("reward{}", ++line), itemLine(item));

    for (const BuyButton& button : BUY_BUTTONS) {
        // The rows start at a cost of 0 and are remembered by pointer, so that showCosts can
        // refill them at each change of the count.
        costs_.push_back(&place(button.cost, ui::newCostRow(button.money, 0, {.caption = "", .showName = false})));
    }
    // With 3 times left the choice runs from 1 to 3 and starts at 3; with none left the minimum
    // drops to 0 too, so that it never exceeds the maximum.
    auto& count = place("count", ui::newNumberSelect({.min = std::min<int64_t>(1, most),
                                                      .max = most,
                                                      .value = most,
                                                      .onChange = [this](int64_t chosen) { showCosts(chosen); }}));
    count.setScale(COUNT_SCALE);
    for (const BuyButton& button : BUY_BUTTONS) {
        place(button.name, ui::newGreen1Button(button.caption,
                                               [this, &count, buy = button.buy] {
                                                   const RetrieveEntry& entry = options_.cfg;
                                                   // The count is read at the tap, so the request
                                                   // carries the number chosen last. It goes out before
                                                   // close, as it reads the entry and the selector of
                                                   // this panel.
                                                   FindBackController::m_retrieve_reward_tos(
                                                       entry.week, entry.type, entry.id, buy, count.getValue());
                                                   close();
                                               }))
            .kind(ButtonKind::Buys);
    }
    // Replaces the zeros that the cost rows were made with by the costs of the starting count.
    showCosts(most);
}

void FindBackTipView::showCosts(int64_t count) {
    for (size_t i = 0; i < costs_.size(); ++i) {
        // The price is for one time: at a price of 20, a count of 3 shows 60. Without a table row
        // each cost shows 0.
        const int64_t price = row_ ? FindBackModel::priceOf(*row_, BUY_BUTTONS[i].buy) : 0;
        costs_[i]->show(BUY_BUTTONS[i].money, price * count);
    }
}

FindBackBuyView::FindBackBuyView(const OpenCloseRequest& request)
    : BasePanel({.style = 5, .size = {650, 365}}),
      options_(optionsOf<EventType::OPEN_CLOSE_FINDBACK_BUY_VIEW>(request)) {}

// Both the first total and each change of the count go through here, so the discount is applied in
// the same way.
int64_t FindBackBuyView::totalOf(int64_t count) const {
    return discountedPrice(options_.data.price, options_.data.discount, count);
}

void FindBackBuyView::build() {
    const ShopOffer& offer = options_.data;
    const MoneyType money = moneyTypeOfCurrency(offer.currency);
    setTitleTxt("消费提示");
    const auto& icon = place("icon", ui::newGoodsIcon({offer.typeId, 1, options_.isBind}));
    auto& name = place("name", ui::newGoodsName(*icon.getModel(), 24));
    // A name given with the offer replaces the item's own, which was taken from the icon's model.
    if (!offer.goodName.empty()) name.setString(offer.goodName);
    auto& total = place("total", ui::newMoneyLabel(money, totalOf(1)));
    place("held", ui::newMoneyLabel(money, heldOf(money)));
    // A maxNum of 0 or less means that the request set no limit, and the default of 10 applies.
    // The handler refers to the total label, which must therefore live as long as the selector.
    auto& count =
        place("count",
              ui::newNumberSelect({.max = options_.maxNum > 0 ? options_.maxNum : MOST_UNLESS_GIVEN,
                                   .onChange = [this, &total](int64_t chosen) { total.setMoney(totalOf(chosen)); }}));
    place("cancelBtn", ui::newYellow1Button("取 消", [this] { close(); })).kind(ButtonKind::Closes);
    place("buyBtn", ui::newGreen1Button("#common/btngoumai.png",
                                        [this, &count] {
                                            // The tap comes after build has ended, so the offer is
                                            // taken from options_ again and not from the local
                                            // reference above.
                                            const ShopOffer& offer = options_.data;
                                            ShopController::buyGoodsHandler(offer.shopId, offer.goodsId,
                                                                            count.getValue());
                                            close();
                                        }))
        .kind(ButtonKind::Buys);
}

void FindBackCellView::build() {
    // The retrieve table has no picture or reward columns of its own for this row: it shows the kind's picture and
    // the two rewards that the page shows.
    const auto row = gameconfig::retrieve().find(cfg_.type);
    if (row) setPicture("kind", FindBackUtil::kindPicture(*row));
    const RetrievePreview preview = FindBackUtil::previewOf(cfg_);
    for (size_t i = 0; i < CELL_REWARDS; ++i) {
        // The preview may hold fewer rewards than there are places: with two, the third and fourth
        // get an empty frame, as does a reward whose type is 0.
        const bool shown = i < preview.size() && preview[i].typeid_ != 0;
        place(fmt::format("reward{}", i + 1), shown ? ui::newGoodsIcon(preview[i]) : Node::make<GoodsItem>());
    }
    setText("times", fmt::format("剩余次数：{}次", cfg_.remain_times));
    // The handler holds its own copy of the entry, so the request doesn't depend on the cell's
    // cfg_ at the time of the tap.
    button_ = place("button", ui::newCustomButton("#findBack/imgFind.png", [entry = cfg_] {
                        openPanel<EventType::OPEN_CLOSE_FINDBACK_TIP_VIEW>(FindBackTipOptions{.cfg = entry});
                    }));
    button_->leadsToAView();
}

void FindBackCellView::setBtnImg(ButtonState state) {
    // Before build there is no button; the call then does nothing, and the state isn't kept for
    // later.
    if (!button_) return;
    button_->setGrey(state != Enabled);
}
