#pragma once

#include <map>

#include "tables/compose.h"
#include "ui/windows/BaseLayer.h"

class ComposeCard;
class FoldingMenu;
class Stack;

/// The forge's compose tab: a folding menu of the categories, each unfolding to its products or, for the tiered
/// equipment, to eleven grade groups of recipes; on the right the chosen recipe with its count and the compose button.
class CastingView : public BaseLayer {
public:
    explicit CastingView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    struct Category {
        gameconfig::composeRow entry;
        bool equipment = false;
    };

    const Category& category(int line) const { return categories_.at(line - 1); }
    std::vector<std::string> entriesOf(int line);
    void onSelect(int line, int entry);
    void hideRight();
    void showRecipe(const gameconfig::composeRow& recipe, bool withMaterials);
    void showGroup(int gradeOrder);
    void selectCell(int cell, bool force = false);
    void showCells();
    void onComposed();

    bool isdefault_ = false;
    int defaultChildIndex_ = 0;
    std::vector<Category> categories_;
    int line_ = 0;
    int entry_ = 0;
    std::vector<gameconfig::composeRow> recipes_;
    /// By `gradeOrder`, in the order shown.
    std::map<int64_t, std::vector<gameconfig::composeRow>> groups_;
    int cell_ = 0;
    FoldingMenu* menu_ = nullptr;
    ComposeCard* card_ = nullptr;
    Stack* cells_ = nullptr;
};
