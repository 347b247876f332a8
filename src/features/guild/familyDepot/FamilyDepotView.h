#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BasePanel.h"

/// The guild depot beside the player's donatable bag items: members donate items for contribution and take items out
/// for contribution; the leader, deputy and elders destroy items, one at a time or up to ten together.
class FamilyDepotView : public BasePanel {
public:
    FamilyDepotView();

private:
    void build() override;
    void onExit() override;
    void showDepot();
    void showBag();
    void showCount();
    void tapDepotCell(const GoodsPtr& goods);
    void tapBagCell(const GoodsPtr& goods);
    void enterDestroying();
    void leaveDestroying();
    void pickFilter();
    void chooseFilter(int entry);
    void destroyChosen();

    /// Posts 1 to 3 may destroy.
    bool mayDestroy_ = false;
    bool destroying_ = false;
    int filter_ = 1;
    bool guided_ = false;
};
