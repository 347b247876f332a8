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
/// Whether figures on these two cells would stand too close to be told apart: a figure is about 100 pixels tall and
/// figures differ in height by a row or two of 30, the tag above it (life bar and name) is some 70 more,
/// and a name is as wide as a cell of 60 from four characters on. So in its column or the next, fewer than three rows
/// apart, one figure stands over the other or their names meet. Two cells aside, or three rows off, plain figures stand
/// apart; taller tags reach further (`Stature`).
/// Every placement keeps to this rule where it can (the local server's placements and steps, the own walk's end); a
/// fight's approach keeps to it towards every figure but its foe, next to which it ends.
inline bool standsTooClose(Cell cell, Cell other) {
    constexpr int COLUMNS_APART = 2, ROWS_APART = 3;
    return std::abs(cell.x - other.x) < COLUMNS_APART && std::abs(cell.y - other.y) < ROWS_APART;
}
/// How high a figure and the tag over it reach, in pixels above its feet: the figure's height, where its tag begins,
/// and the tag's own (life bar and name, and each further line: a guild, an owner, a title); and how wide it stands,
/// centred on its feet. A plain figure is one of `standsTooClose`, no wider than two cells; a role's guild and title,
/// and a boss's taller figure, reach higher, and a big beast's picture reaches further aside.
struct Stature {
    static constexpr int PLAIN_FIGURE = 100, PLAIN_TAG = 70, LINE = 20, BOSS_FIGURE = 160, PLAIN_WIDTH = 120;
    int figure = PLAIN_FIGURE;
    int tag = PLAIN_TAG;
    int width = PLAIN_WIDTH;

    bool isPlain() const { return figure == PLAIN_FIGURE && tag == PLAIN_TAG && width == PLAIN_WIDTH; }
    bool isWide() const { return width > PLAIN_WIDTH; }
    /// How many rows above it a plain figure's tag may still meet its own (`standsTooClose`), at least two.
    int rowsOverlooked() const;
    /// How many columns to either side a plain figure may stand in and still meet it, at least one.
    int columnsOverlooked() const;
    bool operator==(const Stature&) const = default;
};
/// As `standsTooClose`, for figures of these statures: two that stand too close so, and also two in one column or the
/// next whose tags meet however many rows apart (the upper one's tag begins below the top of the lower one's). Two
/// wide ones whose pictures, as wide as they stand, reach into each other's columns count as in the next column.
bool standsTooClose(Cell cell, Stature stature, Cell other, Stature otherStature);

/// The cells round `cell` that `standsTooClose` to it, itself among them.
template <typename Visit>
void forCellsTooClose(Cell cell, Visit&& visit) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) visit(Cell{cell.x + dx, cell.y + dy});
    }
}

/// One row off and a cell aside, where the names meet.
inline bool isDiagonallyNext(Cell cell, Cell target) {
    return std::abs(cell.x - target.x) == 1 && std::abs(cell.y - target.y) == 1;
}
