/*
 * Shows a recipe with a count selector and scales its costs to the count chosen. show() stores the
 * recipe before it sets the count, because the count change redraws the costs from it. Taps and
 * setCount() both lead to countChanged(), which redraws the costs and then tells the owner.
 */
#include "game/widgets/goods/ComposeCard.h"

#include <limits>

#include "game/items/BagModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/NumberSelect.h"

ComposeCard::ComposeCard(ComposeCardOptions options)
    : BaseLayer({.layout = options.layout}), options_(std::move(options)) {
    // Recipes are shown before it enters the screen, so it takes its size now.
    setContentSize(layout().getSize());
    // Made here rather than in build(), since show() and count() use it at once. The maximum is at
    // least 1, so a mostCount of 0 still leaves a count to choose.
    count_ = &place("count", ui::newNumberSelect({.max = std::max<int64_t>(options_.mostCount, 1),
                                                  .onChange = [this](int64_t) { countChanged(); }}));
}

void ComposeCard::build() {
    // makeableCount() may give 0; the count then goes to 1, and the costs show what is lacking.
    place("maxBtn", ui::newYellow3Button("最大", [this] {
              setCount(std::max<int64_t>(GameUtil::makeableCount(recipe_.materials), 1));
          }));
    place("composeBtn", ui::newGreen1Button(options_.composeCaption, [this] {
              if (recipe_.product && options_.onCompose) options_.onCompose(count());
          }));
}

void ComposeCard::show(ComposeRecipe recipe) {
    recipe_ = std::move(recipe);
    if (recipe_.product) {
        place("product", ui::newGoodsIcon(recipe_.product));
        place("name", ui::newGoodsName(*GoodsModel::create({recipe_.product.typeid_, 0, recipe_.product.bind})));
    }
    setCount(1);
}

int64_t ComposeCard::count() const {
    return count_->getValue();
}

void ComposeCard::setCount(int64_t count) {
    count_->setValue(count);
    // Called directly so that the costs are redrawn even when the value stays the same, as when a
    // new recipe follows at 1.
    countChanged();
}

void ComposeCard::countChanged() {
    showCosts();
    if (options_.onCount) options_.onCount(count());
}

void ComposeCard::showCosts() {
    const int64_t times = count();
    // The row is created once and refilled at each change; 3 of a material at a count of 4 asks
    // for 12.
    auto& materials = placeOnce("materials", [] { return ui::newRow(16); });
    materials.clear();
    for (const config::Item& material : recipe_.materials)
        materials.addItem(ui::newCostRow({material.typeid_, material.num * times, material.bind},
                                         {.caption = "", .showName = false}));
    auto& money = placeOnce("money", [] { return ui::newColumn(6); });
    money.clear();
    for (const ComposeRecipe::Money& cost : recipe_.money) {
        if (cost.amount > 0) money.addItem(ui::newCostRow(cost.type, cost.amount * times, {.caption = ""}));
    }
}

int64_t GameUtil::makeableCount(const ItemList& materials) {
    if (materials.empty()) return 0;
    int64_t most = std::numeric_limits<int64_t>::max();
    for (const config::Item& material : materials) {
        // A material that takes nothing sets no limit, and a count of 0 would divide by zero
        // below.
        if (material.num <= 0) continue;
        // Whole division rounds down: 17 held at 5 each allows 3, and another material that allows
        // 2 brings the result to 2.
        most = std::min(most, BagModel::getInstance().getAllGoodsBy410(material.typeid_) / material.num);
    }
    // The starting value is left only when no material set a limit, and that counts as 0.
    return most == std::numeric_limits<int64_t>::max() ? 0 : most;
}

std::unique_ptr<ComposeCard> ui::newComposeCard(ComposeCardOptions options) {
    return Node::make<ComposeCard>(std::move(options));
}
