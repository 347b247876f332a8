#pragma once

#include <functional>
#include <set>
#include <string>

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class TableView;

struct SealListOptions {
    std::string emptyText;
    /// Worn seals carry "已穿戴".
    bool markWorn = false;
    std::function<void(const GoodsPtr&)> onSelect;
};

/// "我的魔印": a tab's seals four to a row, at least twenty cells, or its empty text in red.
class SealList : public BaseLayer {
public:
    static constexpr int COLUMNS = 4, LEAST_CELLS = 20;
    static constexpr int HIGHLIGHT_OPACITY = 80;

    explicit SealList(SealListOptions options)
        : BaseLayer({.layout = "MagicSealView.list"}), options_(std::move(options)) {}

    /// Draws the seals anew.
    void show(const GoodsList& seals);
    const GoodsList& seals() const { return seals_; }
    /// Keeps a cell marked while its seal is chosen elsewhere; false lets it go.
    void keepMarked(int64_t goodsId, bool kept);

protected:
    void build() override;

private:
    SealListOptions options_;
    GoodsList seals_;
    std::set<int64_t> kept_;
    TableView* grid_ = nullptr;
};
