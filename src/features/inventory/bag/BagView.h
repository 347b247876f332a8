#pragma once

#include <string>
#include <vector>

#include "ui/windows/BasePanel.h"

class BagGridView;
struct GoodsRelease;

/// The bag's window: its cells under three tabs, the ways to the warehouse, exchange and recycling, and the purse.
class BagView : public BasePanel {
public:
    BagView();

    /// The icons of the goods that the grid's first rows show as it opens, of the bag as the client knows it now.
    static std::vector<std::string> firstRowsIcons();
    /// Asks ahead (`Label::prepareAhead`) for the glyphs of its title, tabs, buttons and counts, whose styles the
    /// common preparation lacks, so that its first frame rasterises none of them.
    static void prepareTextsAhead();

private:
    void build() override;
    void onEnter() override;
    void onExit() override;

    void addServiceButtons();
    void addMoneyBar();
    void updateView(int tab);
    void fillGrid();
    void refreshExchangeButton();
    void dropGoods(const GoodsRelease& release);
    void showGoldtips();
    void clearGoldtips() { removeChildByName("goldTips"); }

    int index_ = 0;
    Handle<BagGridView> grid_;
};
