/*
 * Builds an item whose bind flag comes from the item table.
 */
#include "game/util/TableItems.h"

#include "tables/itemVO.h"

config::Item GameUtil::tableItem(int64_t typeId, int64_t num) {
    const auto row = gameconfig::itemVO().find(typeId);
    return {typeId, num, row && row->bind()};
}
