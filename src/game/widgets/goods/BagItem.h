#pragma once

#include "game/items/BagCells.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/lists/TableView.h"

struct BagCellOptions {
    /// The container that the cell belongs to; the bag unless given.
    BagCells* model = nullptr;
    /// Runs on a tap on an item, in place of its tip.
    std::function<void(const GoodsPtr&)> clickCallback;
    /// The cell lies in a filtered list: it is not dragged, and a locked one neither glows nor offers an extension.
    bool classified = false;
    /// Whether its goods can be dragged to another cell.
    bool draggable = true;
    /// Runs on a tap on a locked cell, in place of the bag's offer to open cells; it is given the position.
    std::function<void(int)> onLockedTap;
};

/// A cell of the bag or the warehouse: an item with its comparison marks, an empty cell, or a locked one.
class BagItem : public GoodsItem {
public:
    explicit BagItem(GoodsPtr model = nullptr, BagCellOptions options = {});

protected:
    void build() override;
    void createAndRemove() override;
    void goodsModelHandler(const GoodsRecord& now, const GoodsRecord& before, bool force) override;
    void clickedHandler() override;
    std::string getImgPath() const override;

private:
    int position() const { return getModel()->p_goods().position; }
    bool isOpened() const { return cells_.isBagItemOpen(position()); }
    bool beatsWornItem() const;
    void refreshOpeningGlow();
    void offerExtension() const;

    BagCells& cells_;
    bool classified_;
    bool draggable_;
    std::function<void(int)> onLockedTap_;
    Handle<Node> openGridAnimation_;
};

/// A scrolling grid of cells.
class BagGridView : public TableView {
public:
    explicit BagGridView(const BagCellOptions& cellOptions = {}, int columns = 10, bool scrollBar = true);

    /// Shows the models in order, then empty cells up to `cellCount`.
    void show(GoodsList models, int cellCount);
    /// The position, from 1, of the cell under a point of the world space.
    std::optional<int> getPositionAt(Vec2 world) const;

private:
    void fill(TableCell& cell, int position, const BagCellOptions& cellOptions) const;

    GoodsList models_;
};

/// The player has agreed to open that many more cells of the bag.
struct BagExtension : Singleton<BagExtension> {
    Signal<int> requested;
};
