/*
 * Reads text maps into grids of terrain characters and answers questions about their cells. A map
 * id leads through its table row to a file name, under which the parsed grid is cached for later
 * calls. Parsing admits only known terrain and rows of equal width, and the cell lookups rely on
 * both.
 */
#include "config/MapGrid.h"

#include <fmt/format.h>

#include <limits>
#include <map>

#include "base/Singleton.h"
#include "base/Text.h"
#include "config/TableError.h"
#include "platform/Files.h"
#include "tables/mapClientVO.h"

namespace {

// Together the two lists hold the character of every Terrain value, so a cell that passes parse()
// can be cast to Terrain. A new terrain has to be added to one of them, or parse() rejects it.
constexpr std::string_view WALKABLE = ".,=:*+bs";
constexpr std::string_view BLOCKED = "#T~^HX";

bool isOneOf(char terrain, std::string_view terrains) {
    return terrains.find(terrain) != std::string_view::npos;
}

class LoadedGrids : public Singleton<LoadedGrids> {
public:
    const MapGrid& get(const std::string& name) {
        if (const auto found = grids_.find(name); found != grids_.end()) return found->second;
        const std::string fileName = "maps/" + name + ".txt";
        const auto text = Files::getInstance().read(fileName);
        if (!text) throw config::TableError(fileName + ": no such file");
        // Nothing is stored when parse() throws, so the next call reads the file again. Map nodes
        // do not move, so references handed out earlier outlast later insertions.
        return grids_.emplace(name, MapGrid::parse(*text, fileName)).first->second;
    }

private:
    std::map<std::string, MapGrid> grids_;
};

}  // namespace

MapGrid MapGrid::parse(std::string_view text, std::string_view fileName) {
    const std::vector<std::string> lines = text::split(text::replaceAll(text, "\r", ""), "\n");
    // Shared by both loops and captured by reference, so that fault() names the line being read.
    size_t index = 0;
    const auto fault = [&](const std::string& what) {
        return config::TableError(fmt::format("{}, line {}: {}", fileName, index + 1, what));
    };

    MapGrid grid;
    for (; index < lines.size() && !lines[index].empty(); ++index) {
        const auto pieces = text::split(lines[index], ":");
        if (pieces.size() != 2) throw fault("expected \"key: value\", or a blank line before the cells");
        if (text::trim(pieces[0]) == "theme") grid.theme_ = text::trim(pieces[1]);
    }
    for (; index < lines.size(); ++index) {
        const std::string& row = lines[index];
        if (row.empty()) continue;
        // The first row of cells sets the width that the later ones must match.
        if (grid.rows_++ == 0) grid.columns_ = static_cast<int>(row.size());
        if (std::ssize(row) != grid.columns_) throw fault(fmt::format("{} cells, not {}", row.size(), grid.columns_));
        for (size_t x = 0; x < row.size(); ++x) {
            if (isOneOf(row[x], WALKABLE) || isOneOf(row[x], BLOCKED)) continue;
            throw fault(fmt::format("unknown terrain in column {}", x + 1));
        }
        grid.cells_ += row;
    }
    if (grid.cells_.empty()) throw config::TableError(fmt::format("{}: no cells", fileName));
    return grid;
}

const MapGrid* MapGrid::ofMap(int64_t mapId) {
    const auto row = gameconfig::mapClientVO().find(mapId);
    return row ? &LoadedGrids::getInstance().get(row->mapUrl()) : nullptr;
}

Terrain MapGrid::terrain(Cell cell) const {
    // Cells lie row after row: with 10 columns, cell (3, 2) is at 2 * 10 + 3 = 23.
    return contains(cell) ? static_cast<Terrain>(cells_[cell.y * columns_ + cell.x]) : Terrain::Void;
}

bool MapGrid::isWalkable(Cell cell) const {
    return isOneOf(static_cast<char>(terrain(cell)), WALKABLE);
}

std::optional<Cell> MapGrid::nearestWalkable(Cell cell) const {
    if (isWalkable(cell)) return cell;
    // A cell outside is first moved to the edge: on a map of 10 by 8 cells, (-5, 20) becomes (0,
    // 7).
    const Cell inside{std::clamp(cell.x, 0, columns_ - 1), std::clamp(cell.y, 0, rows_ - 1)};
    std::optional<Cell> nearest;
    double shortest = std::numeric_limits<double>::max();
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            const double distance = std::hypot(x - inside.x, y - inside.y);
            // Among equally near cells the first one met stays, the topmost and then the leftmost.
            if (distance >= shortest || !isWalkable({x, y})) continue;
            shortest = distance;
            nearest = Cell{x, y};
        }
    }
    return nearest;
}

std::optional<Size> mapinfo(int64_t mapId) {
    const MapGrid* grid = MapGrid::ofMap(mapId);
    return grid ? std::optional(grid->pixelSize()) : std::nullopt;
}

int getGridDistance(Cell from, Cell to) {
    // From (2, 3) to (7, 5) it is max(5, 2) = 5, since diagonal steps cover the shorter side.
    return std::max(std::abs(from.x - to.x), std::abs(from.y - to.y));
}
