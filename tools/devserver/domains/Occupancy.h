#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "base/Geometry.h"

class MapGrid;

namespace devserver {

class MapCopy;

/// Which cells of a map nothing more may be put on: the map's blocked cells, its NPCs' cells and, on an open copy,
/// the cells of its monsters (collectables, followers and what activities place among them), its drops and its
/// roles. Every placement in the world asks it for a free cell, so a follower, a boss or a box never lands on an NPC,
/// a role or another thing. It is a picture of the moment: `take` what is about to be placed so that the next
/// placement keeps clear of it.
class Occupancy {
public:
    /// Beyond that many steps nobody would call a cell "near".
    static constexpr int FARTHEST = 12;
    using Fits = std::function<bool(Cell)>;

    /// Of a map that no copy holds open: what stands on it before anything is placed. Throws for a map without a grid.
    explicit Occupancy(int64_t mapId);
    /// Of an open copy, as it stands now.
    explicit Occupancy(const MapCopy& copy);

    void take(Cell cell);
    /// Lets a placement ignore one thing: the follower that is being moved.
    void release(Cell cell);
    bool isFree(Cell cell) const;
    /// Whether an NPC stands on a cell next to it, where its figure and name would cover what stands there.
    bool crowdsAnNpc(Cell cell) const;

    /// The free cells that also `fit`, at most `reach` steps from `centre` (a diagonal step counts as one), nearest
    /// first; those at the same distance in the order of the rows.
    std::vector<Cell> freeWithin(Cell centre, int reach, const Fits& fits = {}) const;
    /// The free cell nearest to `centre` that also `fits`, `centre` itself when it is free; none within `reach`.
    std::optional<Cell> nearestFree(Cell centre, int reach = FARTHEST, const Fits& fits = {}) const;
    /// One free cell within `reach`, picked at random, to scatter things; else the nearest free one further out; else
    /// the nearest walkable one.
    Cell scatter(Cell centre, int reach) const;

private:
    bool fitsHere(Cell cell, const Fits& fits) const;

    const MapGrid& grid_;
    std::set<Cell> taken_;
    std::set<Cell> npcs_;
};

}  // namespace devserver
