#include "features/inventory/depot/DepotModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Log.h"
#include "game/items/BagModel.h"
#include "tables/depotExtend.h"

namespace {

std::optional<gameconfig::depotExtendRow> priceOfCell(int position) {
    if (position < 1 || position > DepotModel::DEPOT_MAX_GRID_NUM) return std::nullopt;
    return gameconfig::depotExtend().find((position + DepotModel::CELLS_PER_PRICE - 1) / DepotModel::CELLS_PER_PRICE);
}

}  // namespace

DepotModel::DepotModel() {
    for (int position = 1; position <= DEPOT_MAX_GRID_NUM; ++position)
        cells_.push_back(GoodsModel::createWithPGoods(makeRecord({.position = position})));
}

OpenGridCost DepotModel::getOpenGridCost(int cells) const {
    OpenGridCost cost;
    for (int step = 1; step <= std::min(cells, DEPOT_MAX_GRID_NUM); ++step) {
        if (const auto price = priceOfCell(openedCount_ + step)) {
            cost.gold += price->needGold();
            cost.items += price->needItem();
        }
    }
    return cost;
}

int DepotModel::getMaxGridNumByExtendNum(int64_t items) const {
    for (int cells = 0;; ++cells) {
        const auto price = priceOfCell(openedCount_ + cells + 1);
        if (!price || price->needItem() > items) return cells;
        items -= price->needItem();
    }
}

void DepotModel::setLastExtendPos(int64_t typeId, bool force) {
    if (!force && typeId != EXTEND_ITEM_TYPE) return;
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(EXTEND_ITEM_TYPE);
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
    const auto opened = std::span(cells_).first(openedCount_);
    const auto* found = findIf(opened, [typeId](const GoodsPtr& cell) { return cell->typeId() == typeId; });
    return found ? *found : nullptr;
}

GoodsPtr DepotModel::getGoodsById(int64_t id) const {
    if (id == 0) return nullptr;
    const auto* found = findIf(cells_, [id](const GoodsPtr& cell) { return cell->id() == id; });
    return found ? *found : nullptr;
}

void DepotModel::setDepotOpenedCount(int count, const std::optional<std::vector<RecordPtr>>& records) {
    const int before = std::exchange(openedCount_, std::clamp(count, 0, DEPOT_MAX_GRID_NUM));
    needRequest_ = false;
    if (records) {
        std::vector<bool> named(cells_.size() + 1);
        for (const RecordPtr& record : *records) {
            updateDepotModel(record);
            if (cellAt(record->position)) named[record->position] = true;
        }
        for (int position = 1; position <= DEPOT_MAX_GRID_NUM; ++position) {
            if (!named[position] && cellAt(position)->id() != 0) removeDepotModel(position);
        }
    } else {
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
    if (GoodsModel* cell = cellAt(position)) cell->setRecord(makeRecord({.position = position}));
}

void DepotModel::resetBagGoodsFromIndex(int position) {
    for (int each = std::max(position, 1); each <= openedCount_; ++each) removeDepotModel(each);
}

GoodsModel* DepotModel::cellAt(int position) const {
    const auto* cell = nth(cells_, position);
    return cell ? cell->get() : nullptr;
}
