/*
 * Prices the cells that follow the opened ones, either summing a given number of them or counting
 * how many a stock of items covers.
 */
#include "game/items/BagCells.h"

#include <algorithm>

OpenGridCost BagCells::getOpenGridCost(int cells) const {
    OpenGridCost cost;
    const int opened = getOpenedBagItemCount();
    for (int step = 1; step <= std::min(cells, MOST_CELLS); ++step) {
        if (const auto price = priceOfCell(opened + step)) {
            cost.gold += price->gold;
            cost.items += price->items;
        }
    }
    return cost;
}

int BagCells::getMaxGridNumByExtendNum(int64_t items) const {
    // Ends at the first position without a price or with one above what is left: 5 items at 2 a
    // cell give 2.
    for (int cells = 0;; ++cells) {
        const auto price = priceOfCell(getOpenedBagItemCount() + cells + 1);
        if (!price || price->items > items) return cells;
        items -= price->items;
    }
}
