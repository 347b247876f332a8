#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/Geometry.h"
#include "config/StrikingCells.h"

class MapGrid;

namespace devserver {

/// Which cells of a map nothing more may be put on: the map's blocked cells, its NPCs' cells and, on an open copy,
/// the cells of its monsters (collectables, followers and what activities place among them), its drops and its
/// roles. Each copy keeps its own (`MapCopy::occupancy`), moved with whatever comes, walks and goes there, so every
/// placement, a monster's step and a pet's approach ask it for a free cell: a follower, a boss or a box never lands on
/// an NPC, a role or another thing. Several things may share a cell (roles do), which stays taken until the last of
/// them has left it. A copy of it plans several placements: `take` what is about to be placed so that the next
/// placement keeps clear of it. What stands on a cell stands there with its stature (`Stature`): most are plain, and
/// the few taller ones (a role with a guild or a title, a boss) are kept apart, so that "apart" follows their tags'
/// heights at the cost of a look at each of them.
class Occupancy {
public:
    /// Beyond that many steps nobody would call a cell "near".
    static constexpr int FARTHEST = 12;
    /// Within this many steps of its foe a fighter waits for a place beside it (`placeToWait`).
    static constexpr int WAITS_WITHIN = 4;
    using Fits = std::function<bool(Cell)>;

    /// Of a map with nothing on it but its NPCs. Throws for a map without a grid.
    explicit Occupancy(int64_t mapId);

    /// One more thing stands there, so tall.
    void take(Cell cell, Stature stature = {});
    /// One thing has left the cell: one that had been taken there, so tall. Lets a placement ignore the follower that
    /// is being moved. An NPC's cell stays taken.
    void release(Cell cell, Stature stature = {});
    /// One thing has moved.
    void move(Cell from, Cell to, Stature stature = {});
    /// What stands on `cell` has grown or shrunk (a role has taken a title or left a guild).
    void restate(Cell cell, Stature was, Stature is);
    bool isFree(Cell cell) const;
    /// Whether a figure of `stature` put on `cell` would stand apart from every other (`standsTooClose`): the cell is
    /// free, nothing stands in its column or the next within two rows, and no tag there meets its own, however tall
    /// either is. Each of `passedOver` is the cell of one thing that does not count: the figure being placed, which is
    /// about to move off it, or the foe it comes to strike.
    bool isApart(Cell cell, std::initializer_list<Cell> passedOver = {}, Stature stature = {}) const;
    /// Whether an NPC stands on a cell next to it, where its figure and name would cover what stands there.
    bool crowdsAnNpc(Cell cell) const;

    /// The free cells that also `fit`, at most `reach` steps from `centre` (a diagonal step counts as one), nearest
    /// first; those at the same distance in the order of the rows.
    std::vector<Cell> freeWithin(Cell centre, int reach, const Fits& fits = {}) const;
    /// The free cell nearest to `centre` that also `fits`, `centre` itself when it is free; none within `reach`.
    std::optional<Cell> nearestFree(Cell centre, int reach = FARTHEST, const Fits& fits = {}) const;
    /// As `nearestFree`, of the cells apart from every figure (`isApart`, for one of `stature`) first: where a figure
    /// is put.
    std::optional<Cell> nearestApart(Cell centre, int reach = FARTHEST, const Fits& fits = {},
                                     Stature stature = {}) const;
    /// One cell within `reach` apart from every figure (for one of `stature`), picked at random, to scatter things;
    /// else one free cell within it; else as `nearestApart` further out; else the nearest walkable cell.
    Cell scatter(Cell centre, int reach, Stature stature = {}) const;
    /// Where the figure on `from` strikes what stands on `foe` from, at most `reach` steps from it: the first of
    /// `cellsToStrikeFrom` that stands apart from every figure but those two, and not diagonally next to the foe,
    /// where their names meet; `from` itself when it is such a cell. None when every cell beside the foe crowds another
    /// figure (two fighters of reach 1 take both sides of it).
    std::optional<Cell> placeToStrike(Cell foe, int reach, Cell from) const;
    /// Where the figure on `from` waits for such a place while there is none: the cell nearest to the foe, within
    /// `WAITS_WITHIN` of it, apart from every other figure, the foe too, clear of every place to strike it from (so
    /// that it keeps none from those who strike) and not above it in its column or the next (where it would stand in
    /// the foe's name and title); `from` itself when it is one. None in a crowd.
    std::optional<Cell> placeToWait(Cell foe, int reach, Cell from) const;
    /// One step from `from` towards `goal`: the free neighbour nearest to it (in a straight line) if that is nearer
    /// than `from`, so that the step goes round whatever stands in the way; of such, one apart from the others
    /// (`isApart`, for one of `stature`) while there is one; `from` itself when none is.
    Cell stepTowards(Cell from, Cell goal, Stature stature = {}) const;

private:
    bool fitsHere(Cell cell, const Fits& fits) const;

    const MapGrid* grid_;
    /// How many things stand on each cell that something stands on.
    std::map<Cell, int> taken_;
    /// The cells of those taller than plain, each with its stature, once for each such thing there.
    std::vector<std::pair<Cell, Stature>> tall_;
    std::set<Cell> npcs_;
};

}  // namespace devserver
