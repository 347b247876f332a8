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
