/*
 * Builds an upgrade page from a folding menu of lines and grades, a strip of material cards and a
 * product pane with a count selector. Choosing a grade reloads the recipe lists, rebuilds the
 * strip and selects its first card, which in turn fills the product pane and the needs. Line,
 * grade and card all count from 1, and 0 means that none is chosen. The lists hold bag counts from
 * the moment they were made, so a successful compose loads them again.
 */
#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"
#include "ui/lists/FoldingMenu.h"

namespace {

constexpr int64_t FACTION_EQUIP_UPGRADE_VIEW_MOST_AT_ONCE = 99;
// Rows with this composeType show no combat power, whatever the product's item row says.
constexpr int64_t NO_POWER_TYPE = 3;
constexpr std::string_view SEPARATOR = "·";

// Grade 1 reads index 0 and grade 8 index 7; 0, or anything above 8, gives an empty list, so
// callers need no check for "no grade". The result refers into `lists` and must not be kept once
// that array is assigned anew.
const std::vector<FactionRecipes::GradeRecipe>& factionEquipUpgradeViewRecipesOf(
    const std::array<FactionRecipes::GradeList, FactionRecipes::GRADES>& lists, int grade) {
    // Static, because a reference to it is returned.
    static const std::vector<FactionRecipes::GradeRecipe> none;
    return grade >= 1 && grade <= FactionRecipes::GRADES ? lists.at(grade - 1).recipes : none;
}

}  // namespace

void FactionEquipUpgradeView::build() {
    // The first row of each line, by line.
    std::map<int64_t, gameconfig::composeRow> firsts;
    const auto byTitle = gameconfig::compose5();
    // try_emplace keeps the row met first for a sortid and ignores later ones, so a line gets one
    // header however many recipes it has.
    for (const auto& row : (*byTitle)[FactionTitle::ADVANCE])
        if (row.titleType() == FactionTitle::ADVANCE && FactionModel::isOwnClassRow(row))
            firsts.try_emplace(row.sortid(), row);
    std::vector<std::string> headers;
    // The map is walked by ascending sortid. Both vectors are filled in step, so that menu line n
    // is lines_[n - 1].
    for (const auto& [sortid, row] : firsts) {
        lines_.push_back(row);
        headers.push_back(FactionRecipes::linePrefix(sortid, SEPARATOR) + row.titleName());
    }
    // The chosen card's need is multiplied by this count, so a change of the count redraws the
    // needs.
    count_ = &place("count", ui::newNumberSelect({.max = FACTION_EQUIP_UPGRADE_VIEW_MOST_AT_ONCE,
                                                  .onChange = [this](int64_t) { showNeeds(); }}));
    place("compose", ui::newGreen1Button("合 成", [this] {
              const auto& recipes = factionEquipUpgradeViewRecipesOf(lists_, grade_);
              // card_ is 0 while no product is shown, and the tap then does nothing.
              if (card_ < 1 || card_ > std::ssize(recipes)) return;
              ForgeController::sendCastingRequest(recipes.at(card_ - 1).row.composeId(), count_->getValue());
          }));
    menu_ = &place("menu", ui::newFoldingMenu({
                               .headers = headers,
                               .entries = [this](int line) { return gradeLabels(line); },
                               .onSelect =
                                   [this](int line, int grade) {
                                       line_ = line;
                                       grade_ = grade;
                                       // Unfolding a line also overwrites lists_, so it is read
                                       // again for the line actually chosen before the strip is
                                       // built from it.
                                       lists_ = FactionRecipes::gradeLists(lines_.at(line - 1).sortid(),
                                                                           FactionRecipes::KindOrder::Ranked);
                                       showStrip();
                                   },
                               .onCollapse =
                                   [this](int) {
                                       // With grade 0 the recipe lookup yields the empty list. The
                                       // strip does not exist until a grade has first been chosen,
                                       // hence the null check.
                                       grade_ = 0;
                                       if (Node* strip = find("strip")) strip->setVisible(false);
                                       hideProduct();
                                   },
                           }));
    listen<EventType::ITEM_COMPOSE_SUCC>([this] {
        count_->setValue(1);
        // Until a grade has been chosen there is no line to reload, and lines_.at(-1) would throw.
        if (line_ == 0) return;
        lists_ = FactionRecipes::gradeLists(lines_.at(line_ - 1).sortid(), FactionRecipes::KindOrder::Ranked);
        if (menu_->openLine() > 0) menu_->refresh();
        showStrip();
    });
    // No card is selected at the start, so the product pane begins hidden.
    hideProduct();
}

// Besides making the labels this replaces lists_ with those of the unfolded line. A count of 3 in
// grade 1 gives a label ending in "7转装备(3)"; a count of 0 leaves the brackets out.
std::vector<std::string> FactionEquipUpgradeView::gradeLabels(int line) {
    const auto& row = lines_.at(line - 1);
    lists_ = FactionRecipes::gradeLists(row.sortid(), FactionRecipes::KindOrder::Ranked);
    std::vector<std::string> labels;
    for (int grade = 1; grade <= FactionRecipes::GRADES; ++grade) {
        const int64_t count = lists_.at(grade - 1).count;
        std::string label = FactionRecipes::linePrefix(row.sortid(), SEPARATOR) + FactionRecipes::gradeName(grade);
        if (count != 0) label += "(" + text::number(count) + ")";
        labels.push_back(std::move(label));
    }
    return labels;
}

void FactionEquipUpgradeView::showStrip() {
    const auto& recipes = factionEquipUpgradeViewRecipesOf(lists_, grade_);
    auto& strip = place("strip", ui::newRow(12));
    for (int card = 1; card <= std::ssize(recipes); ++card) {
        auto view = ui::newView("FactionEquipUpgradeView.card");
        auto& icon = view->place("material", ui::newGoodsIcon(config::Item{recipes.at(card - 1).row.material1(), 1}));
        // The callback keeps the card's number and not its recipe, because the recipe lives in
        // lists_, which is replaced on the next load.
        icon.setClickCallback([this, card](const GoodsPtr&) { selectCard(card); });
        // showNeeds finds the cards again by this name.
        view->setName("card" + text::number(card));
        strip.addItem(std::move(view));
    }
    card_ = 0;
    if (recipes.empty()) return hideProduct();
    selectCard(1);
}

void FactionEquipUpgradeView::selectCard(int card) {
    const auto& recipes = factionEquipUpgradeViewRecipesOf(lists_, grade_);
    if (card < 1 || card > std::ssize(recipes)) return;
    card_ = card;
    count_->setValue(1);
    const auto& row = recipes.at(card - 1).row;
    // The product may lack an item row; it then gets an empty name, the colour of index 1 and a
    // power of 0, which keeps the power line hidden.
    const auto item = gameconfig::itemVO().find(row.composeId());
    place("product", ui::newGoodsIcon(config::Item{row.composeId(), 1, row.isBind() == 1}));
    setText("name", item ? item->name() : "", ui::goodsColor(GameUtil::getIndexByItemColor(item ? item->color() : 1)));
    const int64_t power = item ? item->combatPower() : 0;
    setText("power", "战力：" + text::number(power));
    for (const char* part : {"product", "name", "count", "countCaption", "compose"}) get<Node>(part).setVisible(true);
    // Set apart from the loop above, since power is shown only under its own condition.
    get<Node>("power").setVisible(row.composeType() != NO_POWER_TYPE && power > 0);
    // The selected mark and the needs also depend on card_, so they are redrawn here whether or
    // not the count changed.
    showNeeds();
}

void FactionEquipUpgradeView::showNeeds() {
    const auto& recipes = factionEquipUpgradeViewRecipesOf(lists_, grade_);
    auto* strip = find<Stack>("strip");
    if (!strip) return;
    for (int card = 1; card <= std::ssize(recipes); ++card) {
        auto* view = find<BaseLayer>("card" + text::number(card));
        if (!view) continue;
        const auto& recipe = recipes.at(card - 1);
        // Only the chosen card is multiplied. With num1 2 and a count of 3 it needs 6, while the
        // other cards still show 2; holding 5 then reads "5/6" and greys the chosen icon.
        const int64_t need = recipe.row.num1() * (card == card_ ? count_->getValue() : 1);
        view->setText("held", text::number(recipe.bagNum) + "/" + text::number(need),
                      ui::metColor(recipe.bagNum >= need));
        view->get<GoodsItem>("material").setGrey(recipe.bagNum < need);
        view->setShown({"selected"}, card == card_);
    }
}

// Clearing card_ also disarms the compose button. build calls this before a product icon was ever
// placed, so each part may be missing.
void FactionEquipUpgradeView::hideProduct() {
    card_ = 0;
    for (const char* part : {"product", "name", "power", "count", "countCaption", "compose"})
        if (Node* node = find(part)) node->setVisible(false);
}
