#pragma once

#include "game/util/Rewards.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/basics/Stack.h"
#include "ui/lists/ScrollView.h"

struct RewardStripOptions {
    float scale = 1;
    float gap = 8;
    int columns = 0;   ///< above 0, the icons wrap into a grid
    size_t limit = 0;  ///< above 0, no more than that many are shown
    bool showNum = true;
    bool showNames = false;
    /// An item of type 0 stands as an empty cell in its place, as a table's reward column that holds none.
    bool emptyCells = false;
};

/// Item icons side by side, each with its count and its tip. It is as large as they need.
class RewardStrip : public Stack {
public:
    explicit RewardStrip(const RewardStripOptions& options = {});

    /// Replaces the icons. An item that the table does not know is logged and left out; one of type 0 is an empty
    /// cell with `emptyCells`.
    void show(const ItemList& items);
    /// The icons of items, not the empty cells.
    const std::vector<GoodsItem*>& icons() const { return icons_; }
    /// The items' icons and the empty cells, in order.
    size_t cells() const { return cells_; }

private:
    RewardStripOptions options_;
    size_t cells_ = 0;
    ItemList shown_;
    std::vector<GoodsItem*> icons_;
};

/// A strip that scrolls sideways once it is longer than its view, as a preview of what a choice would give.
class RewardPreview : public ScrollView {
public:
    RewardPreview(Size size, const RewardStripOptions& options);

    /// Replaces the icons and scrolls back to the first.
    void show(const ItemList& items);
    const RewardStrip& strip() const { return strip_; }

private:
    RewardStrip& strip_;
};

namespace ui {

/// An icon with its count and its tip. For a message's record: `ui::newGoodsIcon(GameUtil::toItem(record))`.
std::unique_ptr<GoodsItem> newGoodsIcon(const config::Item& item, float scale = 1);
std::unique_ptr<GoodsItem> newGoodsIcon(GoodsPtr goods, float scale = 1);
std::unique_ptr<RewardStrip> newRewardStrip(const ItemList& items = {}, const RewardStripOptions& options = {});
std::unique_ptr<RewardPreview> newRewardPreview(Size size, const RewardStripOptions& options = {});
/// The item's name in the colour of its grade.
std::unique_ptr<Label> newGoodsName(const GoodsModel& goods, int fontSize = 20);

}  // namespace ui
