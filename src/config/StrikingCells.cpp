#include "config/StrikingCells.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "config/MapGrid.h"

std::vector<Cell> cellsToStrikeFrom(Cell target, int reach, Cell from, FunctionRef<bool(Cell)> isFree) {
    std::vector<Cell> cells;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const Cell cell{target.x + dx, target.y + dy};
            if (standsAside(cell, target) && isFree(cell)) cells.push_back(cell);
        }
    }
    std::ranges::sort(cells, {}, [&](Cell cell) {
        return std::tuple(isDiagonallyNext(cell, target), getGridDistance(from, cell), std::abs(cell.y - target.y),
                          std::abs(cell.x - from.x), cell.y, cell.x);
    });
    return cells;
}
