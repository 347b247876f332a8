/*
 * Turns drop type ids into item lists of one each, keeping the given order and any repeats. Both
 * public functions share one loop and differ only in the rule that they pass for the bound flag.
 */
#include "features/bosses/BossDrops.h"

#include "game/items/GoodsModel.h"
#include "tables/itemVO.h"

namespace {

template <class Bind>
ItemList dropsOf(std::span<const int64_t> typeIds, Bind bind) {
    ItemList items;
    for (int64_t typeId : typeIds) {
        // `bind` runs only on a row that was found.
        if (const auto row = gameconfig::itemVO().find(typeId)) items.push_back({typeId, 1, bind(*row)});
    }
    return items;
}

}  // namespace

ItemList BossDrops::asItemRows(std::span<const int64_t> typeIds) {
    return dropsOf(typeIds, [](const gameconfig::itemVORow& row) { return row.bind(); });
}

ItemList BossDrops::boundUnlessEquipment(std::span<const int64_t> typeIds) {
    return dropsOf(typeIds,
                   [](const gameconfig::itemVORow& row) { return !GoodsModel::create(row.typeid_())->isEquipGoods(); });
}
