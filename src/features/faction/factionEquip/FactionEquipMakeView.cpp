/*
 * Shows a folding menu of recipes and, for the one chosen, its product, power, money and materials
 * for a selectable count. Opening a menu line fills recipes_, choosing an entry copies one of them
 * into chosen_, and showRecipe and showCosts draw from that copy. A change of the count redraws
 * the costs alone. The compose button sends the recipe and count through ForgeController, and the
 * success event starts the count again at 1.
 */
#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"
#include "ui/lists/FoldingMenu.h"

namespace {

constexpr int64_t MOST_AT_ONCE = 99;
// The compose types whose product shows its combat power; other types leave that text empty.
constexpr int64_t SHOWS_POWER_1 = 1, SHOWS_POWER_2 = 2;

FactionModel& model() {
    return FactionModel::getInstance();
}

/// A recipe of the menu that the role's class and faction may make, in key order.
std::vector<gameconfig::composeRow> recipesOf(const gameconfig::composeRow& menu) {
    std::vector<gameconfig::composeRow> recipes;
    // The title alone is not enough to pick a menu's recipes: type and sortid must match too, then
    // the role's class and faction.
    for (const auto& row : gameconfig::compose2()[menu.titleName()]) {
        if (row.titleType() == menu.titleType() && row.sortid() == menu.sortid() && FactionModel::isOwnClassRow(row) &&
            FactionModel::isOwnFactionRow(row))
            recipes.push_back(row);
    }
    std::ranges::stable_sort(recipes, {}, &gameconfig::composeRow::id);
    return recipes;
}

}  // namespace

void FactionEquipMakeView::build() {
    std::vector<std::string> headers;
    for (const MakeConfigEntry& entry : model().getComposeConfig(FactionTitle::MAKE)) {
        // menus_ and headers are filled in step, so the menu's line n, counted from 1, is menus_[n
        // - 1].
        menus_.push_back(entry.val);
        headers.push_back(entry.val.titleName());
    }
    count_ = &place("count", ui::newNumberSelect({.max = MOST_AT_ONCE, .onChange = [this](int64_t) { showCosts(); }}));
    place("compose", ui::newGreen1Button("合 成", [this] {
              if (chosen_) ForgeController::sendCastingRequest(chosen_->composeId(), count_->getValue());
          }));
    place("menu", ui::newFoldingMenu({
                      .headers = headers,
                      .entries = [this](int line) { return recipeLabels(line); },
                      .onSelect =
                          [this](int, int entry) {
                              // Entries count from 1. With 3 recipes, entry 3 takes recipes_[2],
                              // while 0 or 4 clears the choice. The copy stays valid when
                              // recipeLabels refills recipes_.
                              chosen_ = entry >= 1 && entry <= std::ssize(recipes_)
                                            ? std::optional(recipes_.at(entry - 1))
                                            : std::nullopt;
                              showRecipe();
                          },
                      .onCollapse =
                          [this](int) {
                              chosen_.reset();
                              showRecipe();
                          },
                  }));
    // Composing uses up materials, so the counts in the menu's labels and the costs on show have
    // to be worked out again.
    listen<EventType::ITEM_COMPOSE_SUCC>([this] {
        count_->setValue(1);
        get<FoldingMenu>("menu").refresh();
        showCosts();
    });
    showRecipe();
}

std::vector<std::string> FactionEquipMakeView::recipeLabels(int line) {
    // Besides giving the labels, this sets the list that onSelect indexes, so labels and recipes_
    // must keep the same order and length.
    recipes_ = recipesOf(menus_.at(line - 1));
    std::vector<std::string> labels;
    for (const auto& recipe : recipes_) {
        std::string label = GameUtil::getItemName(recipe.composeId());
        // A recipe that can be made 3 times gets "(3)" after its name; with 0 or no value the name
        // stands alone.
        const int64_t makeable = FactionModel::makeableCount(recipe).value_or(0);
        if (makeable > 0) label += "(" + text::number(makeable) + ")";
        labels.push_back(std::move(label));
    }
    return labels;
}

void FactionEquipMakeView::showRecipe() {
    const bool shown = chosen_.has_value();
    // The parts are looked up with a check because some, such as the product, are placed only once
    // a recipe is shown, and build calls this before that.
    for (const char* part : {"product", "name", "power", "count", "countCaption", "compose", "money", "materials"})
        if (Node* node = find(part)) node->setVisible(shown);
    if (!shown) return;
    const auto item = gameconfig::itemVO().find(chosen_->composeId());
    place("product", ui::newGoodsIcon(config::Item{chosen_->composeId(), 1}));
    // A product missing from the item table gets an empty name and the colour for 1, and no power
    // below.
    setText("name", item ? item->name() : "", ui::goodsColor(GameUtil::getIndexByItemColor(item ? item->color() : 1)));
    const int64_t power = item ? item->combatPower() : 0;
    const bool showsPower =
        (chosen_->composeType() == SHOWS_POWER_1 || chosen_->composeType() == SHOWS_POWER_2) && power > 0;
    setText("power", showsPower ? "战力：" + text::number(power) : "");
    count_->setValue(1);
    showCosts();
}

void FactionEquipMakeView::showCosts() {
    // The count selector can call this while no recipe is chosen.
    if (!chosen_) return;
    const int64_t count = count_->getValue();
    // Both kinds of each currency are added into one amount, and an amount of 0 gets no line.
    const int64_t ingots = chosen_->needSilver() + chosen_->needBindSilver();
    const int64_t diamonds = chosen_->needGold() + chosen_->needBindGold();
    auto& money = place("money", ui::newColumn(4));
    if (ingots > 0) {
        money.addItem(ui::newLabel("元宝：" + text::number(ingots * count), 20,
                                   myRole().allSilver() < ingots ? ui::color::red : ui::color::def1));
    }
    if (diamonds > 0) {
        money.addItem(ui::newLabel("钻石：" + text::number(diamonds * count), 20,
                                   myRole().allGold() < diamonds ? ui::color::red : ui::color::def1));
    }
    auto& materials = place("materials", ui::newRow(8));
    // Each material is taken by value, so multiplying does not touch the recipe: 2 needed at a
    // count of 3 shows 6.
    for (config::Item material : materialsOf(*chosen_)) {
        material.num *= count;
        materials.addItem(ui::newCostRow(material, {.caption = "", .fontSize = 18, .showName = false}));
    }
}
