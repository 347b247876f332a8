#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// The re-rolled equipment of the bag, any of which can be stripped of all its re-rolled attributes.
class AlchemistResetView : public BasePanel {
public:
    AlchemistResetView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void refresh();
    void fillCell(TableCell& cell, int index);

    GoodsList data_;
    TableView* tableView_ = nullptr;
};
