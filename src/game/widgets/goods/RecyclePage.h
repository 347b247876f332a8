#pragma once

#include "game/widgets/goods/RecyclePicker.h"
#include "ui/windows/BaseLayer.h"

template <class Item>
class ListView;

/// What one piece gives back.
struct PieceYield {
    ItemList items;
    int64_t exp = 0;
};

struct RecyclePageOptions {
    /// The bag's pieces that are offered.
    std::function<bool(const GoodsModel&)> isRecyclable;
    std::function<PieceYield(const GoodsModel&)> yieldOf;
    /// Of the confirmation's "今日不再提示".
    std::string alertTag;
    /// With the goods ids chosen, once confirmed.
    std::function<void(const std::vector<int64_t>&)> onConfirm;
    Color chosenNameColor = ui::color::def1;
    /// A line under the chosen list, if any.
    std::string note;
    std::string layout = "RecyclePage";
};

/// A tab that recycles pieces of the bag: a grid of the pieces under "我的装备", in which a tap chooses one, the list
/// of those chosen, in which a tap takes one out again, and "确 定", which confirms what they yield.
class RecyclePage : public BaseLayer {
public:
    explicit RecyclePage(RecyclePageOptions options);

    /// After the server has recycled: the grid anew from the bag, the choice cleared. Nothing without a grid.
    void recycled();
    /// Replaces the choice by the pieces that pass the test.
    void chooseWhere(const std::function<bool(const GoodsModel&)>& test);
    /// Null while the bag held no piece.
    RecyclePicker* picker() const { return picker_; }

protected:
    void build() override;

private:
    void showPieces();
    void showChosen();
    void confirm();

    RecyclePageOptions options_;
    RecyclePicker* picker_ = nullptr;
    ListView<GoodsPtr>* chosen_ = nullptr;
};

namespace ui {
std::unique_ptr<RecyclePage> newRecyclePage(RecyclePageOptions options);
}
