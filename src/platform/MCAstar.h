#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Geometry.h"
#include "base/Singleton.h"

/// The map data that paths are found on: which cells the terrain lets one walk.
class DudadodMcm {
public:
    static constexpr int MAX_SIDE = 256;

    DudadodMcm() = default;
    /// A grid of blocked cells; throws when a side is negative or above `MAX_SIDE`.
    DudadodMcm(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_; }
    bool isOpen(Cell cell) const { return contains(cell) && open_[cell.y * width_ + cell.x]; }
    void setOpen(Cell cell, bool open);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> open_;
};

/// Finds shortest walks in eight directions. A diagonal step never squeezes between two blocked cells.
class PathFinder {
public:
    /// Takes a new terrain; no cell is occupied afterwards.
    void setMap(DudadodMcm map);
    const DudadodMcm& map() const { return map_; }

    /// Blocks a cell while a role stands on it, or frees it again; the terrain is not changed by either.
    void setWalkable(Cell cell, bool walkable);
    bool isWalkable(Cell cell) const { return map_.contains(cell) && passable_[indexOf(cell)]; }

    /// The cells to walk, the destination first and the first step last; empty when already there, nothing when
    /// there is no way. The start need not be walkable.
    std::optional<std::vector<Cell>> findPath(Cell from, Cell to);
    /// The walkable cell nearest to `cell`, itself included, at most `reach` steps away.
    std::optional<Cell> getValidNodeByPos(Cell cell, int reach = 5) const;

private:
    struct Visit {
        uint32_t search = 0;
        int32_t cost = 0;
        uint8_t arrivedBy = 0;
        bool settled = false;
    };

    /// Cells are stored with a blocked border round them, so that the search needs no bounds checks.
    int stride() const { return map_.width() + 2; }
    int indexOf(Cell cell) const { return (cell.y + 1) * stride() + cell.x + 1; }
    bool search(Cell from, Cell to);

    DudadodMcm map_;
    std::vector<uint8_t> passable_;
    std::vector<Visit> visits_;
    uint32_t searches_ = 0;
};

/// The path finder of the map that the player is on.
class MCAstar : public Singleton<MCAstar>, public PathFinder {};
