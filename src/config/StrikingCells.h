#pragma once

#include <cstdlib>
#include <vector>

#include "base/FunctionRef.h"
#include "base/Geometry.h"

/// The cells from which one strikes what stands on `target`, the first choice first: those at most `reach` steps from
/// it that `isFree` lets be stood on, never its own cell nor its column, where one figure would stand over the other
/// and their names over each other, and a cell diagonally next to it (one row off and a cell aside, where the names
/// meet) only after every other. Of the rest the nearest to `from` comes first, of equally near ones the nearest to
/// the target's row, then the one whose column is nearest to `from`'s; the order of the rows and columns decides the
/// rest, so that the same question always has the same answer. The role's walk to a monster and a monster's approach
/// to its foe end on such a cell.
std::vector<Cell> cellsToStrikeFrom(Cell target, int reach, Cell from, FunctionRef<bool(Cell)> isFree);

/// Whether `cell` is one from which to strike what stands on `target` without standing over it: off its column.
inline bool standsAside(Cell cell, Cell target) {
    return cell.x != target.x;
}
/// One row off and a cell aside, where the names meet.
inline bool isDiagonallyNext(Cell cell, Cell target) {
    return std::abs(cell.x - target.x) == 1 && std::abs(cell.y - target.y) == 1;
}
