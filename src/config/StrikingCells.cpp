/*
 * Ranks the cells from which a target can be struck and tests whether two figures meet on screen.
 * The test works in pixels above the feet, with y growing downwards. The row and column limits
 * solve its inequalities for a plain neighbour.
 */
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
    // False sorts before true, so diagonal cells come last. Ending on y and x leaves no ties,
    // whose order this unstable sort would not fix.
    std::ranges::sort(cells, {}, [&](Cell cell) {
        return std::tuple(isDiagonallyNext(cell, target), getGridDistance(from, cell), std::abs(cell.y - target.y),
                          std::abs(cell.x - from.x), cell.y, cell.x);
    });
    return cells;
}

int Stature::rowsOverlooked() const {
    const int above = figure + tag - PLAIN_FIGURE;
    // The most rows whose rise stays under `above`: a figure of 160 with a tag of 70 gives 130,
    // and rows of 30 make that 5 - 1 = 4.
    return std::max(2, (above + MapGrid::CELL_HEIGHT - 1) / MapGrid::CELL_HEIGHT - 1);
}

int Stature::columnsOverlooked() const {
    // Half of each one's width, less than the columns' distance apart.
    return std::max(1, ((width + PLAIN_WIDTH) / 2 - 1) / MapGrid::CELL_WIDTH);
}

bool standsTooClose(Cell cell, Stature stature, Cell other, Stature otherStature) {
    if (standsTooClose(cell, other)) return true;
    // Two wide pictures that reach into each other's columns stand as if in the next column.
    const int across = std::abs(cell.x - other.x);
    if (across > 1 && 2 * across * MapGrid::CELL_WIDTH >= stature.width + otherStature.width) return false;
    const int rows = std::abs(cell.y - other.y);
    if (rows < 3) return true;
    const bool below = cell.y > other.y;
    const Stature& lower = below ? stature : otherStature;
    const Stature& upper = below ? otherStature : stature;
    const int rise = rows * MapGrid::CELL_HEIGHT;
    // Two tags meet when each begins below the other's top; tags that just touch stay apart.
    return rise + upper.figure < lower.figure + lower.tag && lower.figure < rise + upper.figure + upper.tag;
}
