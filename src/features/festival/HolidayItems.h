#pragma once

#include <cstdint>

#include "game/util/Rewards.h"

/// The items that the holiday's messages name by type id alone, bound as the item table says.
namespace holiday {
config::Item boundItem(int64_t typeId, int64_t num = 1);

/// One of each, in the order given.
template <class TypeIds>
ItemList boundItems(const TypeIds& typeIds) {
    ItemList items;
    for (int64_t typeId : typeIds) items.push_back(boundItem(typeId));
    return items;
}
}  // namespace holiday
