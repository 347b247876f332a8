#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Geometry.h"

/// What a cell of a map is made of; each value is its character in the map file.
enum class Terrain : char {
    Ground = '.',
    Grass = ',',
    Road = '=',
    Sand = ':',
    Snow = '*',
    Paving = '+',
    Bridge = 'b',
    SafeArea = 's',
    Wall = '#',
    Tree = 'T',
    Water = '~',
    Rock = '^',
    House = 'H',
    Void = 'X',
};

/// The cells of a map, as read from a file of data/maps (see docs/world.md). Several maps can share one.
class MapGrid {
public:
    static constexpr int CELL_WIDTH = 60;
    static constexpr int CELL_HEIGHT = 30;

    /// Throws config::TableError, naming `fileName`, the line and the column, when the text is malformed.
    static MapGrid parse(std::string_view text, std::string_view fileName);

    /// The grid of a map, loaded on first use and kept. Null when the map has no `mapClientVO` row; throws
    /// config::TableError when the row's file is missing or malformed.
    static const MapGrid* ofMap(int64_t mapId);

    const std::string& theme() const { return theme_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size pixelSize() const { return {columns_ * CELL_WIDTH, rows_ * CELL_HEIGHT}; }

    bool contains(Cell cell) const { return cell.x >= 0 && cell.x < columns_ && cell.y >= 0 && cell.y < rows_; }
    /// Void outside the map.
    Terrain terrain(Cell cell) const;
    bool isWalkable(Cell cell) const;
    bool isSafe(Cell cell) const { return terrain(cell) == Terrain::SafeArea; }

    /// The walkable cell closest to `cell`, which may lie outside the map; none when the whole map is blocked.
    std::optional<Cell> nearestWalkable(Cell cell) const;

private:
    MapGrid() = default;

    std::string theme_;
    int columns_ = 0;
    int rows_ = 0;
    std::string cells_;  ///< row after row, from the top
};

/// The size of a map's picture in pixels; none when the map has no row.
std::optional<Size> mapinfo(int64_t mapId);

/// The number of steps between two cells, a diagonal one counting as one.
int getGridDistance(Cell from, Cell to);
