#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class TableCell;
class TableView;

/// The inlay tab: the beast-soul pieces and the bag's stones in two grids; the chosen piece with its stone, the
/// stone's attributes and suit, a stone put in from its tip, and the stone taken out for its price in diamonds.
class ArsenalInlayView : public BaseLayer {
public:
    ArsenalInlayView() : BaseLayer({.layout = "ArsenalInlayView"}) {}

protected:
    void build() override;

private:
    void fillPiece(TableCell& cell, int index);
    void fillStone(TableCell& cell, int index);
    void choose(const GoodsPtr& piece);
    void showStone(const GoodsModel& piece);
    void showSuit(const GoodsModel& piece, const GoodsRecord::FursuitStone& stone);
    void onStoneTouched(const GoodsPtr& stone);
    void removeStone();
    void refresh();

    GoodsList pieces_, stones_;
    GoodsPtr chosen_;
    int64_t removalCost_ = 0;
    int highlighted_ = 1;
    TableView* pieceGrid_ = nullptr;
    TableView* stoneGrid_ = nullptr;
};
