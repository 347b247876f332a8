#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class TableCell;
class TableView;

/// The upgrade tab: the beast-soul pieces in a grid; the chosen one at its level and the next, what the next level
/// costs and the rebirth tier it needs; and a request of ten levels at once.
class ArsenalUpgradeView : public BaseLayer {
public:
    ArsenalUpgradeView() : BaseLayer({.layout = "ArsenalUpgradeView"}) {}

protected:
    void build() override;

private:
    void fillCell(TableCell& cell, int index);
    void choose(const GoodsPtr& piece);
    void showChosen();
    void showNext(const GoodsModel& piece, int64_t level);
    void refresh();

    GoodsList pieces_;
    GoodsPtr chosen_;
    TableView* grid_ = nullptr;
};
