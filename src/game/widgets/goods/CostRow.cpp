/*
 * Shows one cost, an item or a sum of money, and keeps its colour in step with what the player
 * holds. Each show() builds the row anew, subscribes a refresh to the matching signal and runs it
 * once by hand, so that the first drawing is right too. heldLine() makes the same comparison for
 * an item as plain text and does not follow later changes.
 */
#include "game/widgets/goods/CostRow.h"

#include <fmt/format.h>

#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"

namespace {

constexpr float COST_ROW_ICON_SCALE = 0.55f;
/// By MoneyType.
constexpr std::array MONEY_PICTURES{"#common/gold.png", "#common/bgold.png", "#common/silver.png", "#common/silver.png",
                                    "#common/mojing.png"};

}  // namespace

int64_t ui::spendable(MoneyType money) {
    // These two kinds are judged by the totals of allGold() and allSilver(), the others by their
    // own balance.
    if (money == MONEY_TYPE_BGOLD) return myRole().allGold();
    return money == MONEY_TYPE_BSILVER ? myRole().allSilver() : myRole().money(money);
}

CostRow::CostRow(CostRowOptions options)
    : Stack({.direction = ui::Direction::Horizontal, .gap = 6, .align = 0.5f}), options_(std::move(options)) {}

void CostRow::begin() {
    // The refresh holds a reference to the amount label, so its subscription has to end before
    // clear() removes the label.
    following_.reset();
    clear();
    if (!options_.caption.empty()) addItem(ui::newLabel(options_.caption, options_.fontSize));
}

void CostRow::showNothing() {
    following_.reset();
    clear();
    // A cost of nothing cannot fall short; without this the row would keep the answer of the cost
    // shown before.
    met_ = true;
}

Label& CostRow::addAmountLabel() {
    return addItem(ui::newLabel("", options_.fontSize));
}

void CostRow::show(const config::Item& cost) {
    if (!cost) return showNothing();
    begin();
    const GoodsPtr goods = GoodsModel::create({cost.typeid_, 0, cost.bind});
    addItem(ui::newGoodsIcon(goods, COST_ROW_ICON_SCALE));
    if (options_.showName) addItem(ui::newGoodsName(*goods, options_.fontSize));

    // This model serves only to signal changes; the amount held is read from the bag at each
    // refresh.
    const GoodsPtr total = BagModel::getInstance().getKindOfGoodsModelByTypeid(cost.typeid_);
    // The label is captured by reference, as it lasts until the row is rebuilt, and the cost by
    // value, as the caller's may not last.
    auto refresh = guard([this, &label = addAmountLabel(), cost](const auto&...) {
        const int64_t held = BagModel::getInstance().getAllGoodsBy410(cost.typeid_);
        met_ = held >= cost.num;
        label.setString(GoodsItem::formatNum(held) + "/" + GoodsItem::formatNum(cost.num));
        label.setTextColor(ui::metColor(met_));
    });
    following_ = total->recordChanged.subscribe(refresh);
    refresh();
}

void CostRow::show(MoneyType money, int64_t amount) {
    if (amount <= 0) return showNothing();
    begin();
    // The kinds count from 1 and the array from 0. at() throws for a kind without a picture rather
    // than reading past the end.
    addItem(ui::newSpr(MONEY_PICTURES.at(money - 1)));
    Label& label = addAmountLabel();
    // Unlike an item's row, this writes only the sum asked; what the player has shows in the
    // colour alone.
    label.setString(GoodsItem::formatNum(amount));
    auto refresh = guard([this, &label, money, amount] {
        met_ = ui::spendable(money) >= amount;
        label.setTextColor(ui::metColor(met_));
    });
    // Assigning the subscription keeps it until the next show() resets it.
    following_ = myRole().changed.subscribe(refresh);
    refresh();
}

namespace ui {

std::unique_ptr<CostRow> newCostRow(const config::Item& cost, CostRowOptions options) {
    auto row = Node::make<CostRow>(std::move(options));
    row->show(cost);
    return row;
}

std::unique_ptr<CostRow> newCostRow(MoneyType money, int64_t amount, CostRowOptions options) {
    auto row = Node::make<CostRow>(std::move(options));
    row->show(money, amount);
    return row;
}

}  // namespace ui

ui::HeldLine ui::heldLine(const config::Item& cost) {
    // Read once, so the figures in the text and the met flag agree.
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(cost.typeid_);
    return {fmt::format("{}（{}/{}）", GameUtil::getItemName(cost.typeid_), held, cost.num), held >= cost.num};
}
