/*
 * Keeps a count of the things standing on each cell and answers where one more may go. The counts
 * change through taking and releasing, and moving or restating is one of each. The searches walk
 * square rings outwards from a centre, so the nearer cells are tried first. They rest on two
 * tests: whether a cell is free, and the stricter one whether a figure there would stand apart
 * from the others. Most searches prefer an apart cell and fall back to a merely free one, while
 * the places to strike and to wait have no such fallback.
 */
#include "devserver/domains/Occupancy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/Random.h"
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "config/derived/Placements.h"

namespace devserver {
namespace {

const MapGrid& gridToOccupy(int64_t mapId) {
    const MapGrid* grid = MapGrid::ofMap(mapId);
    if (!grid) throw std::out_of_range("there is no grid of map " + std::to_string(mapId));
    return *grid;
}

/// The cells exactly `ring` steps from `centre`, row by row.
std::vector<Cell> cellsOfRing(Cell centre, int ring) {
    if (ring == 0) return {centre};
    std::vector<Cell> cells;
    for (int y = centre.y - ring; y <= centre.y + ring; ++y) {
        const bool edge = y == centre.y - ring || y == centre.y + ring;
        // The top and bottom rows are walked whole; the rows between jump from the left column
        // straight to the right one. Ring 2 gives 5 + 2 + 2 + 2 + 5 = 16 cells, none of them
        // twice.
        for (int x = centre.x - ring; x <= centre.x + ring; x += edge ? 1 : 2 * ring) cells.push_back({x, y});
    }
    return cells;
}

}  // namespace

Occupancy::Occupancy(int64_t mapId) : grid_(&gridToOccupy(mapId)) {
    // The NPCs' cells are kept apart from the counts and filled only here, so no release can free
    // one.
    for (const auto& [cell, npc] : gameconfig::elementmapkeynpc()[mapId]) npcs_.insert(cell);
}

void Occupancy::take(Cell cell, Stature stature) {
    ++taken_[cell];
    if (!stature.isPlain()) tall_.emplace_back(cell, stature);
}

void Occupancy::release(Cell cell, Stature stature) {
    const auto found = taken_.find(cell);
    if (found == taken_.end()) return;
    // The entry must go at zero, since `isFree` asks only whether there is one. With two things on
    // a cell the first release leaves a count of 1 and the cell stays taken.
    if (--found->second <= 0) taken_.erase(found);
    if (stature.isPlain()) return;
    // One entry goes for one thing, found by cell and stature together, so the stature given here
    // must be the one it was taken with.
    if (const auto tall = std::ranges::find(tall_, std::pair(cell, stature)); tall != tall_.end()) tall_.erase(tall);
}

void Occupancy::move(Cell from, Cell to, Stature stature) {
    // Without this, a move on the spot from a cell never taken would release nothing and then take
    // it.
    if (from == to) return;
    release(from, stature);
    take(to, stature);
}

void Occupancy::restate(Cell cell, Stature was, Stature is) {
    // On a cell where nothing stands the release would do nothing and the take would add a thing
    // that is not there.
    if (was == is || !taken_.contains(cell)) return;
    release(cell, was);
    take(cell, is);
}

bool Occupancy::isFree(Cell cell) const {
    return grid_->isWalkable(cell) && !npcs_.contains(cell) && !taken_.contains(cell);
}

bool Occupancy::isApart(Cell cell, std::initializer_list<Cell> passedOver, Stature stature) const {
    // `isFree` would not do here: it refuses a taken cell even when the one thing on it is passed
    // over.
    if (!grid_->isWalkable(cell) || npcs_.contains(cell)) return false;
    const auto stands = [&](Cell near) {
        const auto found = taken_.find(near);
        // Each mention in `passedOver` excuses one thing. Two roles on a cell mentioned once still
        // count (2 > 1); a single one does not (1 > 1 fails).
        return found != taken_.end() && found->second > std::ranges::count(passedOver, near);
    };
    bool apart = true;
    forCellsTooClose(cell, [&](Cell near) {
        if (stands(near) || npcs_.contains(near)) apart = false;
    });
    if (!apart) return false;
    // The taller ones round it, whose tags may reach a figure further up; and, for a tall one put here, the plain
    // ones above it whose tags its own would meet.
    for (const auto& [there, tall] : tall_) {
        if (std::ranges::count(passedOver, there) == 0 && standsTooClose(cell, stature, there, tall)) return false;
    }
    // Rows nearer than three belong to the close check before. Up is towards smaller y: for a
    // figure on (10, 20) that overlooks 4 rows, this looks at x 9 to 11 in rows 17 and 16. A
    // stature that overlooks fewer than three rows skips the loop.
    for (int rows = 3; rows <= stature.rowsOverlooked(); ++rows) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Cell above{cell.x + dx, cell.y - rows};
            if ((stands(above) || npcs_.contains(above)) && standsTooClose(cell, stature, above, {})) return false;
        }
    }
    if (!stature.isWide()) return true;
    // A wide one put here: the plain ones further aside that its picture reaches, as those of the next column.
    const int columns = stature.columnsOverlooked();
    for (int dy = -stature.rowsOverlooked(); dy <= 2; ++dy) {
        for (int dx = 2; dx <= columns; ++dx) {
            for (const Cell near : {Cell{cell.x - dx, cell.y + dy}, Cell{cell.x + dx, cell.y + dy}}) {
                if ((stands(near) || npcs_.contains(near)) && standsTooClose(cell, stature, near, {})) return false;
            }
        }
    }
    return true;
}

bool Occupancy::crowdsAnNpc(Cell cell) const {
    return std::ranges::any_of(cellsOfRing(cell, 1), [this](Cell near) { return npcs_.contains(near); });
}

std::vector<Cell> Occupancy::freeWithin(Cell centre, int reach, const Fits& fits) const {
    std::vector<Cell> free;
    for (int ring = 0; ring <= reach; ++ring) {
        for (const Cell cell : cellsOfRing(centre, ring))
            if (fitsHere(cell, fits)) free.push_back(cell);
    }
    return free;
}

// Within a ring the first cell in row order wins, so round a taken (5, 5) the cell (4, 4) is tried
// first.
std::optional<Cell> Occupancy::nearestFree(Cell centre, int reach, const Fits& fits) const {
    for (int ring = 0; ring <= reach; ++ring) {
        for (const Cell cell : cellsOfRing(centre, ring))
            if (fitsHere(cell, fits)) return cell;
    }
    return std::nullopt;
}

// The whole reach is searched for an apart cell before closeness counts: one 12 steps away is
// preferred to a crowded one next to the centre.
std::optional<Cell> Occupancy::nearestApart(Cell centre, int reach, const Fits& fits, Stature stature) const {
    const auto apart = [&](Cell cell) { return isApart(cell, {}, stature) && (!fits || fits(cell)); };
    if (const auto cell = nearestFree(centre, reach, apart)) return cell;
    return nearestFree(centre, reach, fits);
}

bool Occupancy::fitsHere(Cell cell, const Fits& fits) const {
    // An empty `fits` accepts every free cell; calling an empty `std::function` would throw.
    return isFree(cell) && (!fits || fits(cell));
}

Cell Occupancy::scatter(Cell centre, int reach, Stature stature) const {
    const auto apart = freeWithin(centre, reach, [&](Cell cell) { return isApart(cell, {}, stature); });
    if (!apart.empty()) return Random::pick(apart);
    if (const auto free = freeWithin(centre, reach); !free.empty()) return Random::pick(free);
    // Nothing within `reach` is free by now, so only the rings beyond it can answer: a reach of 3
    // goes on to 12, while one of 12 or more finds nothing new here.
    if (const auto further = nearestApart(centre, std::max(reach, FARTHEST), {}, stature)) return *further;
    return grid_->nearestWalkable(centre).value_or(centre);
}

std::optional<Cell> Occupancy::placeToStrike(Cell foe, int reach, Cell from) const {
    // The figure's own cell is taken by itself, so it has to be let in by name.
    const auto standable = [&](Cell cell) { return cell == from || isFree(cell); };
    for (const Cell cell : cellsToStrikeFrom(foe, reach, from, standable)) {
        if (!isDiagonallyNext(cell, foe) && isApart(cell, {from, foe})) return cell;
    }
    return std::nullopt;
}

std::optional<Cell> Occupancy::placeToWait(Cell foe, int reach, Cell from) const {
    // Clear of every place to strike from, so that it keeps none of them from those who strike; and not above the foe
    // in its column or the next, where a figure stands in its name and title however far up.
    const auto aside = [&](Cell cell) {
        // With a reach of 1 and the foe on (10, 10), (13, 10) will do but (12, 10) is too near;
        // (10, 14) will do, but (10, 6) lies above the foe in its column.
        const int across = std::abs(cell.x - foe.x), down = cell.y - foe.y;
        const bool overItsTag = across < 2 && down < 0;
        return !overItsTag && (across >= reach + 2 || std::abs(down) >= reach + 3);
    };
    const auto fits = [&](Cell cell) { return aside(cell) && (cell == from || isFree(cell)) && isApart(cell, {from}); };
    // A figure that already waits well stays, even if a nearer cell has come free.
    if (getGridDistance(from, foe) <= WAITS_WITHIN && fits(from)) return from;
    for (int ring = 0; ring <= WAITS_WITHIN; ++ring) {
        for (const Cell cell : cellsOfRing(foe, ring))
            if (fits(cell)) return cell;
    }
    return std::nullopt;
}

Cell Occupancy::stepTowards(Cell from, Cell goal, Stature stature) const {
    const auto remaining = [goal](Cell cell) { return std::hypot(goal.x - cell.x, goal.y - cell.y); };
    Cell best = from;
    bool bestApart = false;
    for (const Cell next : cellsOfRing(from, 1)) {
        // Only strictly nearer cells count, so repeated steps to one goal cannot swing back and
        // forth. From (0, 0) to (3, 0) the cell (1, 0) leaves 2 and (1, -1) about 2.24, while (0,
        // 1) leaves about 3.16 and is refused.
        if (remaining(next) >= remaining(from) || !isFree(next)) continue;
        const bool apart = isApart(next, {from}, stature);
        // `best == from` means that none is chosen yet. An apart cell beats a crowded one whatever
        // the distance; between equals the nearer wins, and on a tie the earlier one stays.
        if (best == from || (apart && !bestApart) || (apart == bestApart && remaining(next) < remaining(best))) {
            best = next;
            bestApart = apart;
        }
    }
    return best;
}

}  // namespace devserver
