/*
 * Keeps a fixed set of cell models, created once and never replaced; goods come and go by swapping
 * the record inside a cell. Positions count from 1, and a record with id 0 marks an empty cell.
 * The controller writes the server's replies in through setDepotOpenedCount and updateDepotModel,
 * while gridChanged and extendReachChanged tell listeners about a new opened count or reach.
 */
#include "features/inventory/depot/DepotModel.h"

#include <algorithm>

#include "base/Capped.h"
#include "base/Containers.h"
#include "base/Log.h"
#include "game/items/BagModel.h"
#include "tables/depotExtend.h"

DepotModel::DepotModel() {
    for (int position = 1; position <= DEPOT_MAX_GRID_NUM; ++position)
        cells_.push_back(GoodsModel::createWithPGoods(makeRecord({.position = position})));
}

std::optional<OpenGridCost> DepotModel::priceOfCell(int position) const {
    if (position < 1 || position > DEPOT_MAX_GRID_NUM) return std::nullopt;
    // Rounds up to the price row: with 5 cells a row, positions 16 to 20 give row 4 and 21 gives
    // row 5.
    const auto row = gameconfig::depotExtend().find((position + CELLS_PER_PRICE - 1) / CELLS_PER_PRICE);
    if (!row) return std::nullopt;
    return OpenGridCost{row->needGold(), row->needItem()};
}

void DepotModel::setLastExtendPos(int64_t typeId, bool force) {
    // Force is for callers whose opened count has changed, which moves the reach even when the
    // items have not.
    if (!force && typeId != EXTEND_ITEM_TYPE) return;
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(EXTEND_ITEM_TYPE);
    // Counted from the opened cells and stopped at the end of the grid: 399 opened and items for 3
    // more give 400, not 402.
    const int reach = std::min(openedCount_ + getMaxGridNumByExtendNum(held), DEPOT_MAX_GRID_NUM);
    if (std::exchange(lastPositionByExtend_, reach) != reach) extendReachChanged.emit();
}

std::optional<int> DepotModel::getEmptyItemPosition() const {
    for (int position = 1; position <= openedCount_; ++position) {
        if (cellAt(position)->id() == 0) return position;
    }
    return std::nullopt;
}

GoodsPtr DepotModel::getGoodsByTypeid(int64_t typeId) const {
    // The cap on the opened count keeps this slice within the cells.
    const auto opened = std::span(cells_).first(openedCount_);
    const auto* found = findIf(opened, [typeId](const GoodsPtr& cell) { return cell->typeId() == typeId; });
    return found ? *found : nullptr;
}

GoodsPtr DepotModel::getGoodsById(int64_t id) const {
    // Empty cells carry id 0, so a search for 0 would return one of them as if it held goods.
    if (id == 0) return nullptr;
    const auto* found = findIf(cells_, [id](const GoodsPtr& cell) { return cell->id() == id; });
    return found ? *found : nullptr;
}

void DepotModel::setDepotOpenedCount(int count, const std::optional<std::vector<RecordPtr>>& records) {
    const int before = std::exchange(openedCount_, capped(count, {.most = DEPOT_MAX_GRID_NUM}));
    needRequest_ = false;
    if (records) {
        // One entry more than there are cells, so that a position can serve as the index directly.
        std::vector<bool> named(cells_.size() + 1);
        for (const RecordPtr& record : *records) {
            updateDepotModel(record);
            // A position outside the cells must not reach the index, as 401 would lie past the
            // end.
            if (cellAt(record->position)) named[record->position] = true;
        }
        for (int position = 1; position <= DEPOT_MAX_GRID_NUM; ++position) {
            // Emptying comes after writing, so a cell that keeps its goods does not pass through
            // an empty state.
            if (!named[position] && cellAt(position)->id() != 0) removeDepotModel(position);
        }
    } else {
        // These cells keep their records but must redraw: going from 15 to 20 notifies 16 to 20.
        for (int position = before + 1; position <= openedCount_; ++position) cellAt(position)->notifyChanged();
    }
    if (before != openedCount_) gridChanged.emit();
}

void DepotModel::updateDepotModel(const RecordPtr& record, bool force) {
    GoodsModel* cell = cellAt(record->position);
    if (!cell) return logWarning("goods {} lie at position {}, outside the warehouse", record->id, record->position);
    cell->setRecord(record, force);
}

void DepotModel::removeDepotModel(int position) {
    // The blank record keeps the position, so the cell still knows its place.
    if (GoodsModel* cell = cellAt(position)) cell->setRecord(makeRecord({.position = position}));
}

void DepotModel::resetBagGoodsFromIndex(int position) {
    // The given position is itself emptied, and a value below 1 starts at the first cell.
    for (int each = std::max(position, 1); each <= openedCount_; ++each) removeDepotModel(each);
}

GoodsModel* DepotModel::cellAt(int position) const {
    const auto* cell = nth(cells_, position);
    return cell ? cell->get() : nullptr;
}
