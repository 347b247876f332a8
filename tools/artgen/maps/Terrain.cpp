/*
 * Reads a map from text, picks its climate by name and keeps two grids: the one written there, and
 * one in which trees, rocks, walls and houses give way to the ground around them. The constructor
 * checks the theme and the rectangle before it calls spreadGround, since lookups clamp the column
 * by the width of the first row. climate_ points into the static table, so it stays valid in
 * copies of a Terrain.
 */
#include "artgen/maps/Terrain.h"

#include <algorithm>
#include <deque>

#include "artgen/Files.h"

namespace artgen {
namespace {

constexpr Climate CLIMATES[] = {
    {"city",
     rgb(0x7c8848),
     rgb(0x5c8c44),
     rgb(0xb09868),
     rgb(0x9c988c),
     rgb(0x3880a0),
     rgb(0x8c8c88),
     {Tree::Broadleaf, Tree::Blossom},
     true},
    {"meadow",
     rgb(0x849048),
     rgb(0x588c40),
     rgb(0xac9060),
     rgb(0x9c9884),
     rgb(0x3884a4),
     rgb(0x888c88),
     {Tree::Broadleaf, Tree::Pine},
     true},
    {"snow",
     rgb(0xa8b8c8),
     rgb(0x7c988c),
     rgb(0x98948c),
     rgb(0x8c98a8),
     rgb(0x68a4cc),
     rgb(0x8894a8),
     {Tree::SnowPine, Tree::SnowPine}},
    {"desert",
     rgb(0xb89860),
     rgb(0x909448),
     rgb(0x9c7c50),
     rgb(0xb09c78),
     rgb(0x38a0a8),
     rgb(0xa87c54),
     {Tree::Palm, Tree::Charred},
     true},
    {"cave",
     rgb(0x686064),
     rgb(0x44645c),
     rgb(0x786c60),
     rgb(0x6c6c78),
     rgb(0x245068),
     rgb(0x585468),
     {Tree::Crystal, Tree::Crystal}},
    {"palace",
     rgb(0x6c6468),
     rgb(0x50804c),
     rgb(0x902c28),
     rgb(0x948470),
     rgb(0x347890),
     rgb(0x705c58),
     {Tree::Blossom, Tree::Pine},
     true},
    {"lava",
     rgb(0x644a42),
     rgb(0x5c5034),
     rgb(0x786054),
     rgb(0x6c5c58),
     rgb(0xf06814),
     rgb(0x504448),
     {Tree::Charred, Tree::Charred},
     false,
     true},
};

bool standsOnGround(char cell) {
    return std::string_view("T^#H").find(cell) != std::string_view::npos;
}

}  // namespace

Terrain::Terrain(const std::string& text) {
    for (const auto& line : split(text, "\n")) {
        if (line.starts_with("theme: ")) {
            // An unknown name leaves the end of the table here, and a text without this line
            // leaves null; the check after the loop catches both.
            climate_ = std::ranges::find(CLIMATES, line.substr(line.find(' ') + 1), &Climate::name);
        } else if (!line.empty() && line.find(": ") == std::string::npos) {
            cells_.push_back(line);
        }
    }
    if (!climate_ || climate_ == std::end(CLIMATES)) throw std::runtime_error("no known theme");
    const auto ragged = [&](const std::string& row) { return row.size() != cells_[0].size(); };
    // The empty test must come first, because ragged reads cells_[0].
    if (cells_.empty() || std::ranges::any_of(cells_, ragged)) throw std::runtime_error("the grid is no rectangle");
    spreadGround();
}

int Terrain::clampRow(int row) const {
    return std::clamp(row, 0, rows() - 1);
}
int Terrain::clampColumn(int column) const {
    return std::clamp(column, 0, columns() - 1);
}

// Spreads breadth first, so a covered cell takes the letter of the source fewest steps away, and
// on a tie that of the one queued first: the row "aTTTc" becomes "aaacc".
void Terrain::spreadGround() {
    ground_ = cells_;
    std::deque<std::pair<int, int>> frontier;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            const char cell = at(column, row);
            // The last three letters neither spread nor get overwritten. A covered cell that no
            // source reaches keeps its own letter.
            if (!standsOnGround(cell) && cell != '~' && cell != 'b' && cell != 'X') frontier.emplace_back(column, row);
        }
    }
    for (; !frontier.empty(); frontier.pop_front()) {
        const auto [column, row] = frontier.front();
        for (const auto& [dx, dy] : {std::pair{0, 1}, {1, 0}, {-1, 0}, {0, -1}}) {
            // Clamping turns a neighbour off the map into the cell itself, which is not covered
            // and so is skipped.
            const int x = clampColumn(column + dx), y = clampRow(row + dy);
            if (!standsOnGround(ground_[y][x])) continue;
            ground_[y][x] = ground_[row][column];
            frontier.emplace_back(x, y);
        }
    }
}

}  // namespace artgen
