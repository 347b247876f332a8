/*
 * Lists recipes as cards, two to a row, for the quality chosen in a folding menu. Opening a line
 * fills entries_ with its qualities, choosing one stores line_ and entry_, and showRecipes hands
 * that quality's recipes to the list, where fillCard draws each. After a successful compose the
 * menu, its badges and the cards are brought up to date in turn.
 */
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int CARDS_A_ROW = 2;

FactionModel& factionEquipMakeView2Model() {
    return FactionModel::getInstance();
}

void fillCard(TableCell& card, const gameconfig::composeRow& recipe) {
    card.place("product", ui::newGoodsIcon(config::Item{recipe.composeId(), 1}));
    auto& materials = card.place("materials", ui::newColumn(4));
    bool enough = true;
    for (const config::Item& material : materialsOf(recipe)) {
        auto& cost = materials.addItem(ui::newCostRow(material, {.caption = "", .fontSize = 18}));
        // isMet is asked after the row is added, so a card shows every material even when the
        // first is already short. A recipe without materials counts as enough.
        enough = enough && cost.isMet();
    }
    auto& compose =
        card.place("compose", ui::newGreen3Button("合成", [recipe] { FactionRecipes::composeOne(recipe); }));
    compose.setGrey(!enough);
    compose.enable(enough);
}

}  // namespace

void FactionEquipMakeView2::build() {
    std::vector<std::string> headers;
    for (const MakeConfigEntry& entry : factionEquipMakeView2Model().getComposeConfig(FactionTitle::MAKE)) {
        menus_.push_back(entry.val);
        headers.push_back(entry.val.titleName());
    }
    list_ = &place("list", ui::newList<gameconfig::composeRow>(
                               {.cell = "FactionEquipMakeView2.card", .columns = CARDS_A_ROW, .gap = 4}, fillCard));
    menu_ = &place("menu", ui::newFoldingMenu({
                               .headers = headers,
                               .entries =
                                   [this](int line) {
                                       // Replaces the entries of the line opened before; the entry
                                       // number in onSelect is a position in this list, counted
                                       // from 1.
                                       entries_ = FactionRecipes::qualityEntries(menus_.at(line - 1).titleName());
                                       std::vector<std::string> labels;
                                       for (const auto& entry : entries_)
                                           labels.push_back(FactionRecipes::qualityLabel(entry));
                                       return labels;
                                   },
                               .onSelect =
                                   [this](int line, int entry) {
                                       // Choosing the same entry again leaves the list as it is.
                                       if (line == line_ && entry == entry_) return;
                                       line_ = line;
                                       entry_ = entry;
                                       showRecipes();
                                   },
                               .onCollapse =
                                   [this](int) {
                                       // Lines and entries count from 1, so 0 stands for no
                                       // choice. It empties the list and also lets the same entry
                                       // pass the check in onSelect when it is chosen again.
                                       line_ = entry_ = 0;
                                       showRecipes();
                                   },
                               .headerBadge =
                                   [this](int line) {
                                       return factionEquipMakeView2Model().isNoticeComposeType(
                                           FactionTitle::MAKE, menus_.at(line - 1).sortid());
                                   },
                           }));
    // The menu goes first because its entries callback is what refills entries_, which showRecipes
    // then reads.
    listen<EventType::ITEM_COMPOSE_SUCC>([this] {
        menu_->refresh();
        menu_->refreshBadges();
        showRecipes();
    });
}

void FactionEquipMakeView2::showRecipes() {
    // Keeps the at() below within bounds: with 3 entries, entry 3 shows entries_[2], while 0 or 4
    // shows an empty list.
    const bool shown = line_ > 0 && entry_ >= 1 && entry_ <= static_cast<int>(entries_.size());
    list_->show(shown ? entries_.at(entry_ - 1).recipes : std::vector<gameconfig::composeRow>{});
}
