#include "config/WalkCells.h"

#include "config/MapGrid.h"

DudadodMcm walkCellsOf(const MapGrid& grid) {
    // A picture may reach beyond the last cell that can be walked to.
    DudadodMcm cells(std::min(grid.columns(), DudadodMcm::MAX_SIDE), std::min(grid.rows(), DudadodMcm::MAX_SIDE));
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x) cells.setOpen({x, y}, grid.isWalkable({x, y}));
    }
    return cells;
}
