#pragma once

#include "base/Signal.h"
#include "features/forge/inherit/InheritSelection.h"
#include "ui/windows/BaseLayer.h"

class GoodsItem;
class TableCell;
class TableView;

/// The inheritance page: a source and a target chosen from the worn or the bag equipment, the price, a preview of
/// the target as it will be, and the button that passes the source's strengthening on.
class InheritView : public BaseLayer {
public:
    InheritView() : BaseLayer({.layout = "InheritView"}) {}

    const InheritSelection& selection() const { return selection_; }

protected:
    void build() override;

private:
    void buildSlots();
    void showList(int tab);
    void fillCell(TableCell& cell, int index);
    void onItemTouched(const GoodsPtr& goods);
    void onSourceTouched();
    void onTargetTouched();
    void onPreviewTouched();
    void inherit();
    /// Draws the slots, the names, the price and the preview from the selection; redraws the grid's marks.
    void redraw();
    void followTarget();

    InheritSelection selection_;
    GoodsList list_;
    GoodsPtr empty_;
    TableView* grid_ = nullptr;
    GoodsItem* source_ = nullptr;
    GoodsItem* target_ = nullptr;
    GoodsItem* preview_ = nullptr;
    Subscription following_;
};
