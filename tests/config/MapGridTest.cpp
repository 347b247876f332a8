/*
 * Parses small maps from text to check terrain, bounds, the search for walkable cells and the
 * wording of errors, then looks maps up through substituted table rows.
 */
#include "config/MapGrid.h"

#include <gtest/gtest.h>

#include "config/TableError.h"
#include "tables/mapClientVO.h"

namespace {

TEST(MapGrid, ReadsCellsFromTheTopLeftAndBlocksTheOutside) {
    const MapGrid grid = MapGrid::parse("theme: snow\r\n\r\n#Ts\r\n.~#\r\n", "test.txt");
    EXPECT_EQ(grid.theme(), "snow");
    // Three columns of 60 pixels by two rows of 30.
    EXPECT_EQ(grid.pixelSize(), Size(180, 60));
    EXPECT_EQ(grid.terrain({1, 1}), Terrain::Water);
    EXPECT_TRUE(grid.isSafe({2, 0}) && grid.isWalkable({2, 0}));
    EXPECT_TRUE(!grid.isSafe({0, 1}) && grid.isWalkable({0, 1}));
    // A blocked cell within the grid, then one beyond its right, left and bottom edges.
    for (const Cell cell : {Cell{1, 0}, {3, 0}, {-1, 1}, {0, 2}}) EXPECT_FALSE(grid.isWalkable(cell));
    EXPECT_EQ(grid.nearestWalkable({0, 0}), (Cell{0, 1}));
    // A start this far outside must still find the nearest cell without its distance overflowing.
    EXPECT_EQ(grid.nearestWalkable({2'000'000'000, -7}), (Cell{2, 0}));
    EXPECT_FALSE(MapGrid::parse("\n##", "test.txt").nearestWalkable({0, 0}));
}

TEST(MapGrid, AMalformedFileIsNamedWithThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"theme: snow\n\n...\n..\n", "test.txt, line 4: 2 cells, not 3"},
        {"theme: snow\n\n.?.\n", "test.txt, line 3: unknown terrain in column 2"},
        {"theme: snow\n...\n", "test.txt, line 2: expected"},
        {"", "test.txt: no cells"},
    };
    for (const auto& [text, message] : cases) {
        try {
            MapGrid::parse(text, "test.txt");
            // Reached only if parse did not throw; the loop then goes on to the next case.
            ADD_FAILURE() << "accepted " << text;
        } catch (const config::TableError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
}

TEST(MapGrid, AMapIsFoundThroughItsRow) {
    config::substitute(gameconfig::mapClientVO, "mapId,mapUrl\n1,arena\n2,arena\n3,nowhere\n");
    EXPECT_EQ(MapGrid::ofMap(1), MapGrid::ofMap(2));
    EXPECT_EQ(mapinfo(1), Size(48 * 60, 64 * 30));
    // A row whose map cannot be loaded throws, while an id without a row merely gives no size.
    EXPECT_THROW(MapGrid::ofMap(3), config::TableError);
    EXPECT_FALSE(mapinfo(4));
}

}  // namespace
