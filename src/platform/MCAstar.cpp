/*
 * Finds walks on a grid with the A* method. `setMap` must come first: it lays out the bordered
 * grid of passable cells and one visit record for each, and `setWalkable` then changes single
 * cells. `findPath` lets `search` note in each visit the step that reached the cell, then follows
 * those steps back from the destination. The visits are shared by all searches of one finder, so
 * two must not run at once.
 */
#include "platform/MCAstar.h"

#include <array>
#include <stdexcept>

namespace {

// Whole numbers in place of 1 and the square root of 2: 7 / 5 is 1.4.
constexpr int STRAIGHT_COST = 5;
constexpr int DIAGONAL_COST = 7;
constexpr Cell STEPS[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
// Steps from this index on are diagonal, so the four straight ones must stay first in `STEPS`.
constexpr int FIRST_DIAGONAL = 4;

/// The cost of the walk on an empty map.
int estimate(Cell from, Cell to) {
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    // For 3 cells across and 1 down this is 5 * 3 + 2 * 1 = 17: one diagonal of 7 and two straight
    // steps of 5.
    return STRAIGHT_COST * std::max(dx, dy) + (DIAGONAL_COST - STRAIGHT_COST) * std::min(dx, dy);
}

/// The open cells by estimated total cost. One step raises that by at most two diagonals, so a ring of stacks does
/// what a heap would, in constant time; and the newest of equal cells, the one furthest along, comes out first.
class Frontier {
public:
    explicit Frontier(int lowest) : lowest_(lowest) {}

    bool empty() const { return size_ == 0; }
    void push(Cell cell, int total) {
        // Waiting totals lie at most 14 above the lowest, so 16 stacks never mix two different
        // totals: 35 goes to stack 3, and 51 cannot be waiting beside it.
        ring_[total % RING].push_back(cell);
        ++size_;
    }
    // Must not be called when empty, as the loop would find no stack to stop at. `lowest_` only
    // rises, because no step makes the estimated total smaller.
    Cell pop() {
        while (ring_[lowest_ % RING].empty()) ++lowest_;
        auto& stack = ring_[lowest_ % RING];
        const Cell cell = stack.back();
        stack.pop_back();
        --size_;
        return cell;
    }

private:
    static constexpr unsigned RING = 16;
    static_assert(RING > 2 * DIAGONAL_COST);

    std::array<std::vector<Cell>, RING> ring_;
    unsigned lowest_;
    size_t size_ = 0;
};

}  // namespace

DudadodMcm::DudadodMcm(int width, int height) : width_(width), height_(height) {
    if (std::min(width, height) < 0 || std::max(width, height) > MAX_SIDE)
        throw std::length_error("impossible map size");
    open_.resize(static_cast<size_t>(width) * height);
}

void DudadodMcm::setOpen(Cell cell, bool open) {
    if (contains(cell)) open_[cell.y * width_ + cell.x] = open;
}

void PathFinder::setMap(DudadodMcm map) {
    map_ = std::move(map);
    // `stride()` reads the new map, which is why that is stored first. A map of 3 by 2 gets 5 * 4
    // = 20 entries, with cell (0, 0) at index 6.
    passable_.assign(static_cast<size_t>(stride()) * (map_.height() + 2), false);
    visits_.assign(passable_.size(), {});
    for (int y = 0; y < map_.height(); ++y) {
        // Cells that the terrain closes are passed over by `setWalkable` and stay blocked.
        for (int x = 0; x < map_.width(); ++x) setWalkable({x, y}, true);
    }
}

void PathFinder::setWalkable(Cell cell, bool walkable) {
    if (map_.isOpen(cell)) passable_[indexOf(cell)] = walkable;
}

bool PathFinder::search(Cell from, Cell to) {
    // A visit with another number counts as untouched, which spares clearing them all before each
    // search.
    const uint32_t search = ++searches_;
    const int rowLength = stride();
    Frontier frontier(estimate(from, to));
    frontier.push(from, estimate(from, to));
    visits_[indexOf(from)] = {.search = search};
    while (!frontier.empty()) {
        const Cell cell = frontier.pop();
        if (cell == to) return true;
        const int index = indexOf(cell);
        // A cell is pushed again when a cheaper way to it turns up; the dearer entry left in the
        // frontier is dropped here.
        if (std::exchange(visits_[index].settled, true)) continue;
        for (uint8_t direction = 0; direction < std::size(STEPS); ++direction) {
            const Cell step = STEPS[direction];
            const int nextIndex = index + step.y * rowLength + step.x;
            const bool diagonal = direction >= FIRST_DIAGONAL;
            const int cost = visits_[index].cost + (diagonal ? DIAGONAL_COST : STRAIGHT_COST);
            Visit& visit = visits_[nextIndex];
            if (!passable_[nextIndex] || (visit.search == search && visit.cost <= cost)) continue;
            // One open side is enough: from (1, 1) to (2, 2), either (2, 1) or (1, 2) must be
            // passable.
            if (diagonal && !passable_[index + step.x] && !passable_[index + step.y * rowLength]) continue;
            visit = {.search = search, .cost = cost, .arrivedBy = direction};
            const Cell next{cell.x + step.x, cell.y + step.y};
            frontier.push(next, cost + estimate(next, to));
        }
    }
    return false;
}

std::optional<std::vector<Cell>> PathFinder::findPath(Cell from, Cell to) {
    // The start is checked against the map before `search` uses it as an index. When both cells
    // are the same, the destination need not be walkable and the path comes out empty.
    if (!map_.contains(from) || (from != to && !isWalkable(to)) || !search(from, to)) return std::nullopt;
    std::vector<Cell> path;
    for (Cell cell = to; cell != from;) {
        path.push_back(cell);
        const Cell step = STEPS[visits_[indexOf(cell)].arrivedBy];
        cell = {cell.x - step.x, cell.y - step.y};
    }
    return path;
}

std::optional<Cell> PathFinder::getValidNodeByPos(Cell cell, int reach) const {
    std::optional<Cell> nearest;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const Cell near{cell.x + dx, cell.y + dy};
            // Distance is the cost on an empty map, whatever blocks the way. Of equally near cells
            // the first met stays, the one with the lowest y, then the lowest x.
            if (isWalkable(near) && (!nearest || estimate(near, cell) < estimate(*nearest, cell))) nearest = near;
        }
    }
    return nearest;
}
