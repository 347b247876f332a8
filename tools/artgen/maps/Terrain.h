#pragma once

#include <string>
#include <vector>

#include "artgen/canvas/Canvas.h"

namespace artgen {

inline constexpr int CELL_WIDTH = 60, CELL_HEIGHT = 30;

enum class Tree { Broadleaf, Blossom, Pine, SnowPine, Palm, Charred, Crystal };

/// The colours and plants of a map.
struct Climate {
    std::string_view name;
    Colour earth, grass, road, paving, water, rock;
    /// The common tree and the rare one.
    Tree trees[2];
    /// Walls are built; otherwise they are crags.
    bool masonry = false;
    /// The water is lava.
    bool molten = false;
};

/// A map's text grid; docs/world.md tells the letters.
class Terrain {
public:
    explicit Terrain(const std::string& text);

    const Climate& climate() const { return *climate_; }
    int columns() const { return static_cast<int>(cells_[0].size()); }
    int rows() const { return static_cast<int>(cells_.size()); }
    /// Beyond the edge, the edge goes on.
    char at(int column, int row) const { return cells_[clampRow(row)][clampColumn(column)]; }
    /// The same, but under a tree, rock, wall or house the ground that surrounds it.
    char groundAt(int column, int row) const { return ground_[clampRow(row)][clampColumn(column)]; }

private:
    int clampRow(int row) const;
    int clampColumn(int column) const;
    void spreadGround();

    const Climate* climate_ = nullptr;
    std::vector<std::string> cells_, ground_;
};

}  // namespace artgen
