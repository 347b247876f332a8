/*
 * Lets the player choose a category and a recipe in a folding menu and compose it from a card.
 * `entriesOf` returns a line's captions and also fills `groups_` for equipment or `recipes_` for
 * the rest, which `onSelect` then reads by entry number, so it has to run first. Both ways end in
 * `showRecipe`, equipment by way of a row of cells drawn by `showCells`. A successful compose
 * comes back through `onComposed`, which refreshes the menu and the open group.
 */
#include "features/forge/forge/CastingView.h"

#include <algorithm>
#include "base/Text.h"

#include "config/derived/Forge.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "game/widgets/goods/ComposeCard.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "tables/levelVO.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/FoldingMenu.h"

namespace {

// Categories whose title lies in this range, both ends included, unfold to grade groups instead of
// products.
constexpr int64_t FIRST_EQUIPMENT_TITLE = 11, LAST_EQUIPMENT_TITLE = 14;
constexpr int64_t TITLE_LEVEL_DRUG = 16;
// The first is the role level from which the level drug category is listed; from the second on,
// its automatic compose checkbox is hidden.
constexpr int64_t LEVEL_DRUG_LEAST_LEVEL = 100, LEVEL_DRUG_SWITCH_BELOW = 3000;
constexpr const char* LEVEL_DRUG_SWITCH = "auto_compose_leveldrug";

// The caption at position n - 1 belongs to `gradeOrder` n, so the order here must follow the
// values in the compose table, and a grade past the end would have no entry.
constexpr const char* GRADE_GROUPS[] = {"29-30转装备", "31-32转装备", "33-34转装备", "35-36转装备",
                                        "37-38转装备", "39-40转装备", "41-42转装备", "43-44转装备",
                                        "45-46转装备", "47-48转装备", "49-50转装备"};

/// The order of the equipment kinds within a grade group.
constexpr int64_t KIND_ORDER[] = {101, 102, 106, 103, 104, 105, 109, 110, 107, 108, 931, 932, 933, 934, 938, 939};

// The place of a kind in KIND_ORDER: 101 gives 0 and 106 gives 2. A kind that is not listed gives
// the array's length, 16, and so sorts after the listed ones.
int kindRank(int64_t kind) {
    const auto* found = std::ranges::find(KIND_ORDER, kind);
    return static_cast<int>(found - std::begin(KIND_ORDER));
}

// An unknown type id gives a default row, so callers can read its fields without a check.
gameconfig::itemVORow itemOf(int64_t typeId) {
    return gameconfig::itemVO().find(typeId).value_or(gameconfig::itemVORow());
}

/// How many composes the group's first materials allow, summed.
int64_t groupTotal(const std::vector<gameconfig::composeRow>& recipes) {
    int64_t total = 0;
    for (const auto& recipe : recipes) {
        // Whole composes only: 7 held at 3 each adds 2. The check on `num1` also prevents a
        // division by zero.
        if (recipe.num1() > 0) total += heldInBag(recipe.material1()) / recipe.num1();
    }
    return total;
}

// A count of 0 leaves the caption bare; a count of 3 appends "(3)".
std::string withCount(const std::string& caption, int64_t count) {
    return count > 0 ? caption + "(" + text::number(count) + ")" : caption;
}

// Besides the least level, the level table must still have a row for the next level, so the
// category is gone for a role at the table's last level.
bool mayComposeLevelDrugs() {
    return myRole().level() >= LEVEL_DRUG_LEAST_LEVEL && gameconfig::levelVO().find(myRole().level() + 1);
}

// Turns a table row into what the card shows. Without `withMaterials` only the first material is
// passed on and the money stays unset, which suits the grade groups, where the card hides both.
ComposeRecipe recipeOf(const gameconfig::composeRow& recipe, bool withMaterials) {
    ComposeRecipe shown{.product = {recipe.composeId(), 1, recipe.isBind() > 0}};
    if (!withMaterials) {
        if (recipe.material1() != 0) shown.materials = {{recipe.material1(), recipe.num1()}};
        return shown;
    }
    shown.materials = materialsOf(recipe);
    // Gold is shown in a single currency, and any need of bound gold makes it bound gold. A need
    // of 20 gold and no bound gold shows 20 gold; 30 bound gold alone shows 30 bound gold.
    const bool boundGold = recipe.needBindGold() > 0;
    shown.money = {{MONEY_TYPE_SILVER, recipe.needSilver() + recipe.needBindSilver()},
                   {boundGold ? MONEY_TYPE_BGOLD : MONEY_TYPE_GOLD, recipe.needGold() + recipe.needBindGold()}};
    return shown;
}

}  // namespace

CastingView::CastingView(const OpenCloseRequest& request)
    : BaseLayer({.layout = "CastingView"}),
      isdefault_(optionsOf<EventType::OPEN_CLOSE_FORGE_VIEW>(request).isdefault),
      defaultChildIndex_(static_cast<int>(request.data.value_or(0))) {}

void CastingView::build() {
    auto& model = ForgeModel::getInstance();
    for (const auto& [title, entry] : model.getComposeConfig()) {
        if (title == TITLE_LEVEL_DRUG && !mayComposeLevelDrugs()) continue;
        categories_.push_back({entry, FIRST_EQUIPMENT_TITLE <= title && title <= LAST_EQUIPMENT_TITLE});
    }
    // Must come before the headers and the default line are worked out, because from here on line
    // n of the menu is `categories_[n - 1]`. Being stable, it keeps the config's order among equal
    // `sortid` values.
    std::ranges::stable_sort(categories_, {}, [](const Category& each) { return each.entry.sortid(); });

    int defaultLine = 0;
    if (defaultChildIndex_ > 0) {
        defaultLine = defaultChildIndex_;
    } else if (isdefault_) {
        const auto found = std::ranges::find_if(
            categories_, [&](const Category& each) { return model.isNoticeComposeType(each.entry.titleType()); });
        if (found != categories_.end()) defaultLine = static_cast<int>(found - categories_.begin()) + 1;
    }
    std::vector<std::string> headers;
    for (const Category& each : categories_) headers.push_back(each.entry.titleName());
    menu_ = &place("menu",
                   ui::newFoldingMenu({
                       .headers = headers,
                       .entries = [this](int line) { return entriesOf(line); },
                       .onSelect = [this](int line, int entry) { onSelect(line, entry); },
                       .onCollapse = [this](int) { hideRight(); },
                       .headerBadge =
                           [this](int line) {
                               return ForgeModel::getInstance().isNoticeComposeType(category(line).entry.titleType());
                           },
                       .defaultLine = defaultLine,
                   }));
    // Reads `card_` when the button is tapped, not here, so it can be written before the card
    // exists. Without a product on the card nothing is sent.
    const auto compose = [this](int64_t count) {
        if (card_->product()) ForgeController::sendCastingRequest(card_->product().typeid_, count);
    };
    card_ = &place("card", ui::newComposeCard({.onCompose = compose,
                                               .onCount =
                                                   [this](int64_t) {
                                                       if (cell_ > 0) showCells();
                                                   },
                                               .layout = "CastingView.composeCard"}));
    place("autoCompose",
          ui::newCheckBoxButton({.label = "自动合成",
                                 .selected = SettingModel::getInstance().isOn(LEVEL_DRUG_SWITCH),
                                 .onChange = [](bool on) { SettingController::saveSwitch(LEVEL_DRUG_SWITCH, on); }}));
    setText("zhanli", "");
    setText("costCaption", "所需消耗：");
    cells_ = &place("cells", ui::newScrollview({.direction = ui::Direction::Horizontal})).setContent(ui::newRow(6));
    hideRight();
    listen<EventType::ITEM_COMPOSE_SUCC>(&CastingView::onComposed);
}

// Returns the captions of a line and, as a side effect, refills the recipes behind them. The two
// must stay in step, since `onSelect` gets no more than an entry number.
std::vector<std::string> CastingView::entriesOf(int line) {
    const Category& chosen = category(line);
    std::vector<std::string> captions;
    if (chosen.equipment) {
        // The groups hold one category at a time; without this the recipes of the line opened
        // before would be mixed in.
        groups_.clear();
        const auto byTitle = gameconfig::compose5();
        for (const auto& recipe : (*byTitle)[chosen.entry.titleType()]) {
            if (recipe.show() == 1 && isOwnRecipe(recipe) && recipe.titleType() != LAST_EQUIPMENT_TITLE)
                groups_[recipe.gradeOrder()].push_back(recipe);
        }
        for (auto& [grade, recipes] : groups_) {
            // The material held most comes first, whatever its kind. With equal counts the kind
            // decides, so 106 (rank 2) precedes 103 (rank 3), and within one kind the lower colour
            // comes first.
            std::ranges::stable_sort(recipes, [](const auto& a, const auto& b) {
                const int64_t heldA = heldInBag(a.material1()), heldB = heldInBag(b.material1());
                if (heldA != heldB) return heldA > heldB;
                const auto itemA = itemOf(a.material1()), itemB = itemOf(b.material1());
                if (itemA.kind() == itemB.kind()) return itemA.color() < itemB.color();
                return kindRank(itemA.kind()) < kindRank(itemB.kind());
            });
        }
        // A grade without recipes still gets its caption, only without a count, so that entry n
        // always means `gradeOrder` n.
        for (int grade = 1; grade <= std::ssize(GRADE_GROUPS); ++grade) {
            const auto found = groups_.find(grade);
            captions.push_back(
                withCount(GRADE_GROUPS[grade - 1], found == groups_.end() ? 0 : groupTotal(found->second)));
        }
        return captions;
    }
    recipes_.clear();
    // This table is looked up by the category's name, not its title number. A name it lacks leaves
    // the line without entries.
    if (const auto* group = gameconfig::compose2().find(chosen.entry.titleName())) {
        std::ranges::copy_if(*group, std::back_inserter(recipes_), &ForgeModel::isListedForRole);
    }
    // The captions follow the order of `recipes_`, from which entry n is later read as element n -
    // 1.
    for (const auto& recipe : recipes_)
        captions.push_back(withCount(itemOf(recipe.composeId()).name(), makeableCount(recipe)));
    return captions;
}

void CastingView::onSelect(int line, int entry) {
    line_ = line;
    // Has to be compared before `entry_` is overwritten.
    const bool changed = entry != entry_;
    entry_ = entry;
    if (entry == 0) return hideRight();
    if (category(line).equipment) {
        // Another grade sorts the groups by what the bag holds now; choosing the same grade again
        // leaves their order alone.
        if (changed) entriesOf(line);
        return showGroup(entry);
    }
    setShown({"cells"}, false);
    card_->setText("materialsTitle", "需要材料");
    setText("costCaption", "所需消耗：");
    showRecipe(recipes_.at(entry - 1), true);
}

void CastingView::hideRight() {
    // Forgetting the entry makes the next choice count as a change and keeps `onComposed` from
    // reopening a group that is no longer shown.
    entry_ = 0;
    setShown({"card", "zhanli", "autoCompose", "cells", "costCaption"}, false);
}

void CastingView::showRecipe(const gameconfig::composeRow& recipe, bool withMaterials) {
    setShown({"card", "costCaption"}, true);
    card_->show(recipeOf(recipe, withMaterials));
    // In a grade group the cells say what each recipe takes.
    card_->setShown({"materials", "money"}, withMaterials);
    const auto product = itemOf(recipe.composeId());
    setText("zhanli", "/" + text::number(product.combatPower())).setVisible(recipe.showpower());
    const int64_t level = myRole().level();
    // Shown for a level drug that suits the role now. With `levelNeed` 200 and `maxLevel` 400 it
    // appears at levels 200 to 399 but not at 400.
    get<Node>("autoCompose")
        .setVisible(recipe.titleType() == TITLE_LEVEL_DRUG && level < LEVEL_DRUG_SWITCH_BELOW &&
                    product.levelNeed() <= level && level < product.maxLevel());
}

void CastingView::showGroup(int gradeOrder) {
    card_->setText("materialsTitle", "装备选择");
    setText("costCaption", "合成数量：");
    // The row is drawn before the group is looked up, so that an empty group still clears the
    // cells of the previous one. With no cell chosen yet, each shows the need of a single compose.
    cell_ = 0;
    showCells();
    const auto found = groups_.find(gradeOrder);
    if (found == groups_.end() || found->second.empty()) {
        setShown({"card", "zhanli", "autoCompose"}, false);
        return;
    }
    selectCell(1, true);
}

void CastingView::showCells() {
    setShown({"cells"}, true);
    Stack& row = *cells_;
    row.clear();
    const auto found = groups_.find(entry_);
    if (found == groups_.end()) return;
    int index = 1;
    for (const auto& recipe : found->second) {
        auto cell = ui::newView("CastingView.cell");
        const int64_t have = heldInBag(recipe.material1());
        // Only the chosen cell follows the card's count. With `num1` 3 and a count of 4 it asks
        // for 12, while the other cells ask for 3.
        const int64_t need = recipe.num1() * (index == cell_ ? card_->count() : 1);
        auto& icon = cell->place("icon", ui::newGoodsIcon(config::Item{recipe.material1(), 1}, 0.8f));
        icon.setGrey(have < need);
        // The icon gives up its own click, as the tap handler below belongs to the whole cell.
        icon.setClickEnable(false);
        cell->setText("count", text::number(have) + "/" + text::number(need),
                      have >= need ? ui::color::green : ui::color::red);
        cell->get<Node>("selected").setVisible(index == cell_);
        ui::onTap(*cell, [this, index] { selectCell(index); });
        row.addItem(std::move(cell));
        ++index;
    }
}

// Tapping the chosen cell again does nothing unless forced, and a number outside the group is
// ignored.
void CastingView::selectCell(int cell, bool force) {
    if (cell == cell_ && !force) return;
    const auto found = groups_.find(entry_);
    if (found == groups_.end() || cell < 1 || cell > std::ssize(found->second)) return;
    cell_ = cell;
    showRecipe(found->second.at(cell - 1), false);
    // `showRecipe` has just set this by its own rule; in a grade group the checkbox stays hidden
    // whatever that gave.
    get<Node>("autoCompose").setVisible(false);
    // Comes last, because the cells mark `cell_` and read the count from the card, which now shows
    // the new recipe.
    showCells();
}

void CastingView::onComposed() {
    // Done before the group is drawn again, so its cells start from the need of one compose.
    if (card_->isVisible()) card_->setCount(1);
    // The list is refreshed only if the line last chosen is still the open one; `line_` is 0 until
    // something has been chosen. An open grade group then starts again at its first cell.
    if (line_ != 0 && menu_->openLine() == line_) {
        menu_->refresh();
        if (category(line_).equipment && entry_ > 0) showGroup(entry_);
    }
    menu_->refreshBadges();
}
