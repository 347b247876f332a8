/*
 * Binds an item as its table row says; a type id without a row gives an unbound item.
 */
#include "features/festival/HolidayItems.h"

#include "tables/itemVO.h"

config::Item holiday::boundItem(int64_t typeId, int64_t num) {
    const auto row = gameconfig::itemVO().find(typeId);
    return {typeId, num, row && row->bind()};
}
