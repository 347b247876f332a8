#pragma once

#include <vector>

#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// The treasure depot as a grid of its capacity, with "take all" and "tidy". It shows what the model holds.
class TreasureDepotView : public BaseLayer {
public:
    static constexpr int COLUMNS = 11;

    TreasureDepotView() : BaseLayer({.layout = "TreasureDepotView"}) {}

    /// The ids of the depot's equipment that the recycle would take at this level and rebirth tiers.
    static std::vector<int64_t> getGoodsList(int64_t level, int64_t leastReborn, int64_t mostReborn);

protected:
    void build() override;

private:
    void redraw();
    void fillCell(TableCell& cell, int index) const;

    TableView* grid_ = nullptr;
};

/// The depot NPC's window: the depot alone.
class TreasureNpcDepotView : public BasePanel {
public:
    TreasureNpcDepotView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};
