#pragma once

#include <string>

#include "game/items/GoodsModel.h"

/// The name that the forge's windows show for an item: the record's, or the item table's where the server has
/// left it out.
inline std::string shownName(const GoodsModel& goods) {
    return goods.p_goods().name.empty() ? goods.itemConfig().name() : goods.p_goods().name;
}
