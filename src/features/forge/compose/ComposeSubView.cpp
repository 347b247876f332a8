/*
 * Shows one tab as a folding menu of titles and kinds, and a list of recipes. Choosing in the menu
 * stores `title_` and `kindId_`, from which `showRecipes` builds the list anew. A row's button
 * sends the compose request, and ITEM_COMPOSE_SUCC then brings the badges and the list up to date.
 */
#include "features/forge/compose/ComposeSubView.h"

#include <algorithm>
#include "base/Text.h"

#include "config/derived/Forge.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/inventory/reactions/BagReactions.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/lists/TableView.h"

namespace {

/// An automatic compose switched on with this little room left runs at once.
constexpr int AUTO_COMPOSE_ROOM = 20;

ForgeModel& composeSubViewModel() {
    return ForgeModel::getInstance();
}

// The second-level menus of a title for the player's own category. Captions, selection and entry
// badges all index this list, so entry n of the menu is element n - 1 here.
const std::vector<gameconfig::composeTypeRow>& menusOf(int64_t title) {
    return gameconfig::composeTypeByTitle()[title][myRole().category()];
}

// Fills one row and decides whether its button works. With `num1` at 5, holding 3 shows the count
// in red and greys the button, while holding 5 shows it in green.
void fillRecipe(TableCell& row, const gameconfig::composeRow& recipe) {
    const auto material = gameconfig::itemVO().find(recipe.material1()).value_or(gameconfig::itemVORow());
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(recipe.material1());
    row.place("material", ui::newGoodsIcon(config::Item{recipe.material1(), 1}));
    row.setText("materialName", material.name(), ui::goodsColor(material.color()));
    row.setText("held", "(现有" + text::number(held) + "件) ",
                held >= recipe.num1() ? ui::color::green : ui::color::red);
    row.setText("need", "×" + text::number(recipe.num1()));
    row.place("product", ui::newGoodsIcon(config::Item{recipe.composeId(), 1}));
    // Begins with the first material and is narrowed by each cost placed below; a single unmet
    // cost disables the button.
    bool enough = held >= recipe.num1();
    // A type id of 0 means that the recipe has no such cost, so nothing is placed and `enough`
    // stays as it was.
    const auto addCost = [&](const char* name, int64_t typeId, int64_t num) {
        if (typeId == 0) return;
        auto& cost = row.place(name, ui::newCostRow(config::Item{typeId, num}, {.caption = "", .showName = false}));
        enough = enough && cost.isMet();
    };
    const bool three = recipe.material3() != 0;
    // A row may be filled again for another recipe, so the cost places are emptied first.
    // Otherwise a recipe with two materials could keep the `cost3` of an earlier one with three.
    for (const char* stale : {"cost2", "cost3", "cost2Alone"}) row.removeChildByName(stale);
    addCost(three ? "cost2" : "cost2Alone", recipe.material2(), recipe.num2());
    addCost("cost3", recipe.material3(), recipe.num3());
    auto& compose =
        row.place("compose", ui::newGreen3Button(
                                 "合成", [id = recipe.composeId()] { ForgeController::sendCastingRequest(id, 1); }))
            .kind(ButtonKind::Changes);
    compose.setGrey(!enough);
    compose.enable(enough);
}

}  // namespace

ComposeSubView::ComposeSubView(gameconfig::composeTabRow tab) : BaseLayer({.layout = "ComposeSubView"}), tab_(tab) {}

void ComposeSubView::build() {
    // Without a list for this tab `titles_` stays empty, and the menu gets no headers.
    if (const auto* titles = composeSubViewModel().getComposeTabList(tab_.indexId())) titles_ = *titles;
    std::vector<std::string> headers;
    for (const int64_t title : titles_) {
        const auto* entry = composeSubViewModel().getComposeMenuConfig(title);
        // A title without a menu config still takes an empty header, so that line n keeps matching
        // `titles_[n - 1]`.
        headers.push_back(entry ? entry->titleName() : "");
    }
    const auto first = std::ranges::find_if(
        titles_, [](int64_t title) { return composeSubViewModel().isNoticeComposeNewType(title); });
    const int defaultLine = titles_.empty()          ? 0
                            : first == titles_.end() ? 1
                                                     : static_cast<int>(first - titles_.begin()) + 1;
    menu_ = &place(
        "menu", ui::newFoldingMenu({
                    .headers = headers,
                    .entries =
                        [this](int line) {
                            std::vector<std::string> captions;
                            for (const auto& menu : menusOf(titles_.at(line - 1))) captions.push_back(menu.name());
                            return captions;
                        },
                    .onSelect =
                        [this](int line, int entry) {
                            const auto& menus = menusOf(titles_.at(line - 1));
                            title_ = titles_.at(line - 1);
                            // Entry 0 means that no second-level menu is chosen, and there is no
                            // element to read for it.
                            kindId_ = entry > 0 ? menus.at(entry - 1).kindId() : 0;
                            showRecipes();
                        },
                    .headerBadge =
                        [this](int line) { return composeSubViewModel().isNoticeComposeNewType(titles_.at(line - 1)); },
                    .entryBadge =
                        [this](int line, int entry) {
                            const int64_t title = titles_.at(line - 1);
                            return composeSubViewModel().isNoticeComposeNewByKindId(
                                title, menusOf(title).at(entry - 1).kindId());
                        },
                    .defaultLine = defaultLine,
                }));
    list_ = &place("list", ui::newList<gameconfig::composeRow>({.cell = "ComposeSubView.row", .gap = 4}, fillRecipe));
    // The checkbox needs both the tab's `can_auto` and a set `zhanlingMax`.
    if (tab_.can_auto() && dataGlobal().zhanlingMax) {
        place("autoCompose",
              ui::newCheckBoxButton({.selected = SettingModel::getInstance().isOn(tab_.auto_key()),
                                     .onChange = [key = tab_.auto_key()](bool on) {
                                         SettingController::saveSwitch(key, on);
                                         // The switch is saved in either case. Switching it on
                                         // with 20 or fewer free places also composes at once;
                                         // with 21 it is only saved.
                                         if (on && BagModel::getInstance().getRemainingSpace() <= AUTO_COMPOSE_ROOM)
                                             BagReactions::autoComposeEquip();
                                     }}));
    }
    // The compose has used up materials, so both the badges and the order of the recipes may have
    // changed.
    listen<EventType::ITEM_COMPOSE_SUCC>([this] {
        menu_->refreshBadges();
        showRecipes();
    });
}

// Lists the recipes of the chosen title and kind that are for this role, composable ones first,
// then by product id. Products 10 (short), 20 and 30 (both enough) come out as 20, 30, 10.
void ComposeSubView::showRecipes() {
    // This is a copy, so dropping and sorting recipes here leaves the model's own list untouched.
    auto recipes = composeSubViewModel().getComposeListByKind(title_, kindId_);
    std::erase_if(recipes, [](const auto& recipe) { return !isOwnRecipe(recipe); });
    std::ranges::sort(recipes, [](const auto& a, const auto& b) {
        const bool enoughA = ForgeModel::isEnoughComposeById(a.composeId());
        const bool enoughB = ForgeModel::isEnoughComposeById(b.composeId());
        if (enoughA != enoughB) return enoughA;
        return a.composeId() < b.composeId();
    });
    list_->show(recipes);
}
