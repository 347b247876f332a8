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

int Stature::rowsOverlooked() const {
    const int above = figure + tag - PLAIN_FIGURE;
    return std::max(2, (above + MapGrid::CELL_HEIGHT - 1) / MapGrid::CELL_HEIGHT - 1);
}

bool standsTooClose(Cell cell, Stature stature, Cell other, Stature otherStature) {
    if (standsTooClose(cell, other)) return true;
    if (std::abs(cell.x - other.x) > 1) return false;
    const bool below = cell.y > other.y;
    const Stature& lower = below ? stature : otherStature;
    const Stature& upper = below ? otherStature : stature;
    const int rise = std::abs(cell.y - other.y) * MapGrid::CELL_HEIGHT;
    return rise + upper.figure < lower.figure + lower.tag && lower.figure < rise + upper.figure + upper.tag;
}
