#pragma once

#include <optional>

#include "features/faction/factionEquip/FactionRecipes.h"
#include "ui/windows/BaseLayer.h"

class FoldingMenu;
class NumberSelect;
class RecyclePage;
template <class Item>
class ListView;

/// Making: a menu a piece line, its entries the qualities that the role's faction can make, and their recipes.
class FactionEquipMakeView2 : public BaseLayer {
public:
    FactionEquipMakeView2() : BaseLayer({.layout = "FactionEquipMakeView2"}) {}

protected:
    void build() override;

private:
    void showRecipes();

    std::vector<gameconfig::composeRow> menus_;
    std::vector<FactionRecipes::QualityEntry> entries_;
    FoldingMenu* menu_ = nullptr;
    ListView<gameconfig::composeRow>* list_ = nullptr;
    int line_ = 0;
    int entry_ = 0;
};

/// Upgrading: a menu a piece line, its entries the eight grades, and the recipes of the grade chosen.
class FactionEquipUpgradeView2 : public BaseLayer {
public:
    FactionEquipUpgradeView2() : BaseLayer({.layout = "FactionEquipUpgradeView2"}) {}

protected:
    void build() override;

private:
    std::vector<std::string> gradeLabels(int line);
    void selectGrade(int line, int grade);
    void showGrid();

    std::vector<gameconfig::composeRow> lines_;
    std::array<FactionRecipes::GradeList, FactionRecipes::GRADES> lists_;
    FoldingMenu* menu_ = nullptr;
    ListView<FactionRecipes::GradeRecipe>* grid_ = nullptr;
    int line_ = 0;
    int grade_ = 0;
};

/// Making in a second layout, which nothing opens yet: a menu a piece line, its entries the recipes, and the recipe
/// chosen with a count, its money and its materials for that count.
class FactionEquipMakeView : public BaseLayer {
public:
    FactionEquipMakeView() : BaseLayer({.layout = "FactionEquipMakeView"}) {}

protected:
    void build() override;

private:
    std::vector<std::string> recipeLabels(int line);
    void showRecipe();
    void showCosts();

    std::vector<gameconfig::composeRow> menus_;
    std::vector<gameconfig::composeRow> recipes_;
    std::optional<gameconfig::composeRow> chosen_;
    NumberSelect* count_ = nullptr;
};

/// Upgrading in a second layout, which nothing opens yet: a grade's recipes as a strip of material cards, and the
/// product of the card chosen, made by a count.
class FactionEquipUpgradeView : public BaseLayer {
public:
    FactionEquipUpgradeView() : BaseLayer({.layout = "FactionEquipUpgradeView"}) {}

protected:
    void build() override;

private:
    std::vector<std::string> gradeLabels(int line);
    void showStrip();
    void selectCard(int card);
    void showNeeds();
    void hideProduct();

    std::vector<gameconfig::composeRow> lines_;
    std::array<FactionRecipes::GradeList, FactionRecipes::GRADES> lists_;
    int line_ = 0;
    int grade_ = 0;
    int card_ = 0;
    NumberSelect* count_ = nullptr;
    FoldingMenu* menu_ = nullptr;
};

/// Levelling up: the worn faction pieces and the exchange of the one chosen for the next of its line.
class FactionEquipUpLevelView : public BaseLayer {
public:
    FactionEquipUpLevelView() : BaseLayer({.layout = "FactionEquipUpLevelView"}) {}

protected:
    void build() override;
};

/// Recycling: the bag's faction pieces, chosen one by one or by a quality class.
class FactionEquipRecyleView : public BaseLayer {
public:
    FactionEquipRecyleView() : BaseLayer({.layout = "FactionEquipRecyleView"}) {}

protected:
    void build() override;

private:
    void openFilter();
    void filterBy(int row);

    RecyclePage* page_ = nullptr;
};
