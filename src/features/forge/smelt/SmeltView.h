#pragma once

#include "features/forge/ForgeEvents.h"
#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class GoodsItem;
class TableCell;
class TableView;

/// The smelting page: the bag's smeltable equipment in a grid, the chosen target and consumed item, the target's
/// name and attributes at the next smelt level, the price, the chance as a word, and the smelt button.
class SmeltView : public BaseLayer {
public:
    SmeltView() : BaseLayer({.layout = "SmeltView"}) {}

    /// Redraws all from the forge model's choice.
    void updateView();

protected:
    void build() override;
    void onExit() override;

private:
    void buildIcons();
    void buildCaptions();
    void buildAttrLines();
    void fillCell(TableCell& cell, int index);
    void onItemClicked(const GoodsPtr& goods);
    void onTargetItemClicked();
    void onCostItemClicked();
    void onSmeltButtonClicked();
    void updateViewSucc(const SmeltResult& result);
    void showTarget(const GoodsModel& target);
    void showNoTarget();
    void resetLines();
    void showPriceAndChance(const GoodsPtr& target, const GoodsPtr& cost);

    TableView* grid_ = nullptr;
    GoodsItem* target_ = nullptr;
    GoodsItem* cost_ = nullptr;
};
