/*
 * Builds the upgrade tab from a folding menu of lines and grades beside a grid of recipe cards,
 * two to a row. Unfolding a line makes its grade lists, picking a grade shows that grade's
 * recipes, and each card composes one piece by its own button. line_, grade_ and lists_ are the
 * state shared by these steps: lists_ belongs to line_, and grade_ 0 leaves the grid empty.
 */
#include "base/Text.h"
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"

namespace {

using FactionRecipes::GradeRecipe;

constexpr int FACTION_EQUIP_UPGRADE_VIEW_2_CARDS_A_ROW = 2, FONT = 18;

FactionModel& factionEquipUpgradeView2Model() {
    return FactionModel::getInstance();
}

/// "阵营徽记(5/5)": the need, or what is held when that is less.
std::unique_ptr<MultiLabel> materialLine(const config::Item& material) {
    // An id without an item row falls back to a default row, so the line is still drawn with its
    // counts.
    const auto row = gameconfig::itemVO().find(material.typeid_).value_or(gameconfig::itemVORow());
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(material.typeid_);
    const bool met = held >= material.num;
    return ui::newMultiLabel(
        {{row.name(), ui::goodsColor(GameUtil::getIndexByItemColor(row.color()))},
         {"(" + text::number(met ? material.num : held) + "/" + text::number(material.num) + ")", ui::metColor(met)}},
        {.fontSize = FONT});
}

void factionEquipUpgradeView2FillCard(TableCell& card, const GradeRecipe& recipe) {
    card.place("product", ui::newGoodsIcon(config::Item{recipe.row.composeId(), 1}));
    auto& materials = card.place("materials", ui::newColumn(4, ui::newLabel("材料：", FONT)));
    bool enough = true;
    // All materials count here, unlike the grade labels, which look at the first one only. A
    // recipe can therefore be counted in its label and still have its button disabled.
    for (const config::Item& material : materialsOf(recipe.row)) {
        materials.addItem(materialLine(material));
        enough = enough && BagModel::getInstance().getAllGoodsBy410(material.typeid_) >= material.num;
    }
    auto& compose =
        card.place("compose", ui::newGreen3Button("合成", [row = recipe.row] { FactionRecipes::composeOne(row); }));
    compose.setGrey(!enough);
    compose.enable(enough);
}

}  // namespace

void FactionEquipUpgradeView2::build() {
    std::vector<std::string> headers;
    // Lines and headers are filled in step; the menu counts lines from 1, so line n is lines_[n -
    // 1].
    for (const MakeConfigEntry& entry : factionEquipUpgradeView2Model().getComposeConfig(FactionTitle::ADVANCE)) {
        lines_.push_back(entry.val);
        headers.push_back(FactionRecipes::linePrefix(entry.val.sortid()) + entry.val.titleName());
    }
    grid_ = &place("grid", ui::newList<GradeRecipe>({.cell = "FactionEquipUpgradeView2.card",
                                                     .columns = FACTION_EQUIP_UPGRADE_VIEW_2_CARDS_A_ROW,
                                                     .gap = 4},
                                                    factionEquipUpgradeView2FillCard));
    menu_ = &place("menu", ui::newFoldingMenu({
                               .headers = headers,
                               .entries = [this](int line) { return gradeLabels(line); },
                               .onSelect = [this](int line, int grade) { selectGrade(line, grade); },
                               .headerBadge =
                                   [this](int line) {
                                       const auto& row = lines_.at(line - 1);
                                       return factionEquipUpgradeView2Model().isNoticeComposeType(row.titleType(),
                                                                                                  row.sortid());
                                   },
                           }));
    listen<EventType::ITEM_COMPOSE_SUCC>([this] {
        // The refresh comes before showGrid because it asks for the labels again, which remakes
        // lists_ with the new bag counts; in the other order the cards would show the old lists.
        if (menu_->openLine() > 0) menu_->refresh();
        menu_->refreshBadges();
        showGrid();
    });
}

/// Asked each time a line unfolds, and after a compose: the grade lists are made anew then.
std::vector<std::string> FactionEquipUpgradeView2::gradeLabels(int line) {
    const auto& row = lines_.at(line - 1);
    // A grade chosen in another line must not carry over, or the next showGrid would show that
    // grade of the newly unfolded line without a pick.
    if (line != line_) grade_ = 0;
    line_ = line;
    lists_ = FactionRecipes::gradeLists(row.sortid());
    std::vector<std::string> labels;
    for (int grade = 1; grade <= FactionRecipes::GRADES; ++grade) {
        const int64_t count = lists_.at(grade - 1).count;
        std::string label = FactionRecipes::linePrefix(row.sortid()) + FactionRecipes::gradeName(grade);
        if (count != 0) label += "(" + text::number(count) + ")";
        labels.push_back(std::move(label));
    }
    return labels;
}

void FactionEquipUpgradeView2::selectGrade(int line, int grade) {
    if (line == line_ && grade == grade_) return;
    line_ = line;
    grade_ = grade;
    lists_ = FactionRecipes::gradeLists(lines_.at(line - 1).sortid());
    showGrid();
}

// A grade outside 1 to 8, such as 0 after a change of line, passes an empty list and so clears the
// grid.
void FactionEquipUpgradeView2::showGrid() {
    const bool shown = grade_ >= 1 && grade_ <= FactionRecipes::GRADES;
    grid_->show(shown ? lists_.at(grade_ - 1).recipes : std::vector<GradeRecipe>{});
}
