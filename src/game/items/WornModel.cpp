/*
 * Keeps the worn goods in a map by wear position and tells listeners when it changes. Both
 * setEquips and putOn write through store and dispatch one event after writing, so listeners see
 * the finished state.
 */
#include "game/items/WornModel.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "game/items/ItemEvents.h"
#include "runtime/events/Dispatcher.h"

void WornModel::setEquips(const std::vector<RecordPtr>& worn) {
    byPosition_.clear();
    for (const auto& record : worn) store(record);
    dispatchEvent<EventType::ROLE_EQUIP_CHANGED>();
}

void WornModel::putOn(const RecordPtr& record) {
    store(record);
    dispatchEvent<EventType::ROLE_EQUIP_CHANGED>();
}

void WornModel::takeOff(int64_t id) {
    // erase_if returns the number removed, so an id that is not worn raises no event.
    if (std::erase_if(byPosition_, [id](const auto& slot) { return slot.second->id() == id; }))
        dispatchEvent<EventType::ROLE_EQUIP_CHANGED>();
}

void WornModel::store(const RecordPtr& record) {
    // Such a record is logged and left out of the map.
    if (record->loadposition <= 0) {
        logWarning("worn goods {} have no wear position", record->id);
    } else if (const GoodsPtr worn = getEquipsByLoadPosition(record->loadposition); worn && worn->id() == record->id) {
        // The same goods keep their model object, so pointers handed out earlier see the new
        // record; different goods get a fresh model in that position.
        worn->setRecord(record, true);
    } else {
        byPosition_[record->loadposition] = GoodsModel::createWithPGoods(record);
    }
}

GoodsList WornModel::getAllLoadEquips() const {
    GoodsList worn;
    for (const auto& [position, goods] : byPosition_) worn.push_back(goods);
    return worn;
}

GoodsPtr WornModel::getEquipsById(int64_t id) const {
    const auto* slot = findIf(byPosition_, [id](const auto& entry) { return entry.second->id() == id; });
    return slot ? slot->second : nullptr;
}

GoodsPtr WornModel::getEquipsByLoadPosition(int64_t position) const {
    return valueOr(byPosition_, position);
}

// The kind of a piece doubles as the number of its wear position.
GoodsPtr WornModel::getEquipModelOnSameLoadposition(const GoodsModel& goods) const {
    return getEquipsByLoadPosition(goods.kind());
}

GoodsList WornModel::getEquipModelsOnSameLoadposition(const GoodsModel& goods) const {
    const GoodsPtr worn = getEquipModelOnSameLoadposition(goods);
    return worn ? GoodsList{worn} : GoodsList{};
}
