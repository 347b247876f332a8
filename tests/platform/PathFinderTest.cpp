/*
 * Builds small maps from rows of text and checks which walks the finder gives or refuses, and how
 * blocked cells differ from the map's walls.
 */
#include <gtest/gtest.h>

#include "platform/MCAstar.h"

namespace {

PathFinder finderOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so no later row may be shorter.
    DudadodMcm map(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) map.setOpen({x, y}, rows[y][x] == '.');
    }
    PathFinder finder;
    finder.setMap(map);
    return finder;
}

TEST(PathFinder, GivesTheShortestWalkDestinationFirst) {
    PathFinder finder = finderOf({".#.",  //
                                  ".#.",  //
                                  "..."});
    // The start is left out; the diagonal from {0, 1} to {1, 2} passes the wall at {1, 1}.
    EXPECT_EQ(finder.findPath({0, 0}, {2, 0}), (std::vector<Cell>{{2, 0}, {2, 1}, {1, 2}, {0, 1}}));
    EXPECT_EQ(finder.findPath({0, 0}, {0, 0}), std::vector<Cell>{});
    for (const Cell impossible : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 300}})
        EXPECT_FALSE(finder.findPath({0, 0}, impossible));
    // No diagonal step squeezes between two walls.
    EXPECT_FALSE(finderOf({".#", "#."}).findPath({0, 0}, {1, 1}));
}

TEST(PathFinder, RolesBlockCellsWithoutChangingTheTerrain) {
    PathFinder finder = finderOf({"...#"});
    finder.setWalkable({1, 0}, false);
    EXPECT_FALSE(finder.findPath({0, 0}, {2, 0}));
    // A walk may still start on a blocked cell.
    EXPECT_TRUE(finder.findPath({1, 0}, {2, 0}));
    finder.setWalkable({1, 0}, true);
    // Walkable or not, a wall of the map stays closed.
    finder.setWalkable({3, 0}, true);
    EXPECT_TRUE(finder.findPath({0, 0}, {2, 0}));
    EXPECT_EQ(finder.getValidNodeByPos({3, 0}), (Cell{2, 0}));
    EXPECT_FALSE(finder.getValidNodeByPos({9, 0}));
}

}  // namespace
