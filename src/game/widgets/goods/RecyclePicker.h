#pragma once

#include <set>

#include "game/items/GoodsModel.h"
#include "game/util/Rewards.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlUtil.h"

struct RecyclePickerOptions {
    /// The layout of a cell, with an "icon".
    std::string cell = "RecyclePicker.cell";
    int columns = 4;
    /// The grid is filled out with empty cells to this many rows.
    int leastRows = 5;
    /// A second tap on a chosen piece takes it out again; without it only `unchoose` does.
    bool tapUnchooses = true;
    /// After a tap has changed the choice.
    std::function<void()> onChange;
};

/// Pieces of the bag to recycle, as a grid in which a tap chooses a piece and marks it. The choice is kept by goods
/// id, in the order of choosing.
class RecyclePicker : public TableView {
public:
    explicit RecyclePicker(RecyclePickerOptions options);

    /// Shows other pieces; the choice keeps those of them that it held.
    void show(GoodsList pieces);
    /// Replaces the choice by the pieces shown that pass the test, as a filter of quality or kind does. The test may
    /// ask what is chosen now.
    void chooseWhere(const std::function<bool(const GoodsModel&)>& test);
    void choose(int64_t goodsId);
    void unchoose(int64_t goodsId);

    bool isChosen(int64_t goodsId) const { return chosenIds_.contains(goodsId); }
    const GoodsList& pieces() const { return pieces_; }
    /// In the order of choosing.
    GoodsList chosen() const;
    std::vector<int64_t> chosenIds() const { return order_; }

private:
    void fill(TableCell& cell, int index);
    void tapped(const GoodsPtr& goods);
    bool add(int64_t goodsId);
    void refill();

    RecyclePickerOptions options_;
    GoodsList pieces_;
    std::vector<int64_t> order_;
    std::set<int64_t> chosenIds_;
};

namespace GameUtil {
/// The items of several yields added up by type, in the order in which each type first comes.
ItemList sumByType(const ItemList& items);
/// "回收成功可获得" what the chosen pieces yield, "，确认回收选中装备？".
Markup recycleConfirmText(const ItemList& yields, int64_t exp);
}  // namespace GameUtil

namespace ui {
std::unique_ptr<RecyclePicker> newRecyclePicker(RecyclePickerOptions options = {});
}
