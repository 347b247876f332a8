#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "game/items/BagCells.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemConstant.h"

/// The warehouse's cells, as the server last told them. A cell's model stays and takes the record of whatever lies
/// there, as the bag's cells do, so that the bag's cell widget serves the warehouse too.
class DepotModel final : public BagCells, public Singleton<DepotModel> {
public:
    static constexpr int DEF_OPENED_NUM = 0;
    /// Cells of a row of the warehouse grid.
    static constexpr int PER_LINE_NUM = 4;
    static constexpr int DEPOT_MAX_GRID_NUM = 400;
    static constexpr int64_t EXTEND_ITEM_TYPE = ItemId::DEPOT_EXTENSION;
    /// One row of the extension prices covers this many cells.
    static constexpr int CELLS_PER_PRICE = 5;

    DepotModel();

    const GoodsList& getAllDepotModels() const { return cells_; }
    bool isDepotItemOpen(int position) const { return isBagItemOpen(position); }
    int getOpenedDepotItemCount() const { return openedCount_; }
    int getOpenedBagItemCount() const override { return openedCount_; }
    int getLastPosByExtend() const override { return lastPositionByExtend_; }
    /// Recomputes the reach of the extension items in the bag, for their type or when forced.
    void setLastExtendPos(int64_t typeId, bool force = false);

    std::optional<int> getEmptyItemPosition() const;
    /// The first opened cell that holds goods of the type, or null.
    GoodsPtr getGoodsByTypeid(int64_t typeId) const;
    GoodsPtr getGoodsById(int64_t id) const;

    /// With records, the whole contents: a cell that no record names is emptied. Without, the newly opened cells
    /// redraw as opened.
    void setDepotOpenedCount(int count, const std::optional<std::vector<RecordPtr>>& records = std::nullopt);
    /// A record whose position is none of the cells is logged and skipped.
    void updateDepotModel(const RecordPtr& record, bool force = false);
    void removeDepotModel(int position);
    void resetBagGoodsFromIndex(int position);
    bool isNeedGetInfo() const { return needRequest_; }

    /// The opened count has changed.
    Signal<> gridChanged;

private:
    std::optional<OpenGridCost> priceOfCell(int position) const override;
    GoodsModel* cellAt(int position) const;

    GoodsList cells_;
    int openedCount_ = DEF_OPENED_NUM;
    int lastPositionByExtend_ = 0;
    bool needRequest_ = true;
};
