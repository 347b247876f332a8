#pragma once

#include <cstdint>

#include "game/util/Rewards.h"

namespace GameUtil {

/// An item that a message or cell names by type id alone, bound as its row of the item table says (unbound where the
/// table lacks it).
config::Item tableItem(int64_t typeId, int64_t num = 1);

/// One of each, in the order given.
template <class TypeIds>
ItemList tableItems(const TypeIds& typeIds) {
    ItemList items;
    for (int64_t typeId : typeIds) items.push_back(tableItem(typeId));
    return items;
}

}  // namespace GameUtil
