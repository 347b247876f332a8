#pragma once

#include "game/widgets/goods/AdvancePane.h"

class TableCell;
class TableView;

struct WornAdvancePageOptions {
    /// The wear positions whose pieces the grid lists, in this order.
    int64_t firstPosition = 0;
    int64_t lastPosition = 0;
    AdvancePaneOptions pane;
    /// With a "grid" of cells "cell" holding an "icon", and the "pane".
    std::string layout;
};

/// The worn pieces of a line of wear positions in a grid of twenty, and beside it the advance of the one chosen.
/// After a change of what is worn, the pane shows the piece now worn where the chosen one was.
class WornAdvancePage : public BaseLayer {
public:
    explicit WornAdvancePage(WornAdvancePageOptions options);

protected:
    void build() override;

private:
    void fillCell(TableCell& cell, int index);
    void choose(int index);

    WornAdvancePageOptions options_;
    AdvancePane* pane_ = nullptr;
    TableView* grid_ = nullptr;
    /// As the page was built.
    GoodsList pieces_;
    int chosen_ = 0;
    int64_t chosenPosition_ = 0;
};
