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
        const bool diagonal = std::abs(cell.x - target.x) == 1 && std::abs(cell.y - target.y) == 1;
        return std::tuple(diagonal, getGridDistance(from, cell), std::abs(cell.y - target.y), std::abs(cell.x - from.x),
                          cell.y, cell.x);
    });
    return cells;
}
