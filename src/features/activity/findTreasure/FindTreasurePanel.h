#pragma once

#include "features/activity/findTreasure/FindTreasureModel.h"
#include "ui/windows/BasePanel.h"

class TabHost;
class GoodsItem;
class ScrollView;

/// The hunt's window: the draw tab and the depot tab, the rules and the records.
class FindTreasurePanel : public BasePanel {
public:
    FindTreasurePanel() : BasePanel({.style = 1}) {}

protected:
    void build() override;

private:
    TabHost* tabs_ = nullptr;
};

/// The draw tab: the showcase, the keys and diamonds, today's count with its reward boxes, and the three draws.
class FindTreasureView : public BaseLayer {
public:
    FindTreasureView() : BaseLayer({.layout = "FindTreasurePanel.draw"}) {}

    /// Draws with the keys and free draws, or offers the keys' quick buy when they are too few.
    void hunt(int count);

protected:
    void build() override;

private:
    void showHunt(const HuntInfo& info);
    void showKeys();
    void showBoxes(const HuntInfo& info);
    void placeSideItems(const std::vector<int64_t>& typeIds);

    int64_t freeTimes_ = 0;
    bool sideItemsPlaced_ = false;
};
