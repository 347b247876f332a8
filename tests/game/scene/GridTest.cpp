/*
 * Checks the grid's directions, steps, distances and pixel conversions against one another for the
 * eight neighbours of one cell, then at the edges of their input.
 */
#include "game/scene/Grid.h"

#include <gtest/gtest.h>

#include "platform/MCAstar.h"
#include "runtime/state/GameGlobal.h"

namespace {

// Repeats the step between two cells: from {10, 10} towards {11, 9}, 5 times gives {15, 5} and -2
// times {8, 12}, on the opposite side.
Cell along(Cell from, Cell to, int times) {
    return {from.x + (to.x - from.x) * times, from.y + (to.y - from.y) * times};
}

TEST(Grid, DirectionsAndStepsAgreeAndCellsSurviveTheWayToPixels) {
    gameGlobal().map.height = 40 * MapRecord::TILE_HEIGHT;
    const Cell from{10, 10};
    const std::pair<Cell, int> neighbours[] = {{{10, 9}, 0},  {{11, 9}, 1}, {{11, 10}, 2}, {{11, 11}, 3},
                                               {{10, 11}, 4}, {{9, 11}, 5}, {{9, 10}, 6},  {{9, 9}, 7}};
    for (const auto& [neighbour, direction] : neighbours) {
        SCOPED_TRACE(direction);
        EXPECT_EQ(getDiretionByGrid(from, neighbour), direction);
        EXPECT_EQ(getDiretionByGrid(from, along(from, neighbour, 5)), direction) << "far along the same line";
        EXPECT_EQ(getPosByDirAndDis(from, direction), neighbour);
        // Directions wrap at eight and a negative distance walks backwards, so 9 with -2 ends at
        // {8, 12}.
        EXPECT_EQ(getPosByDirAndDis(from, direction + 8, -2), along(from, neighbour, -2));
        EXPECT_EQ(getGridDistance(from, neighbour), 1);
        EXPECT_EQ(pixelToGrid_22(gridToPixel_22(neighbour)), neighbour);
    }
    // A cell has no direction to itself, so the third argument comes back.
    EXPECT_EQ(getDiretionByGrid(from, from, 3), 3);
    EXPECT_GT(gridToPixel_22({0, 0}).y, gridToPixel_22({0, 1}).y) << "cells count from the top";
    EXPECT_EQ(pixelToGrid_22(gridToPixel_22({0, 0}) + Vec2(MapRecord::TILE_WIDTH / 2 - 0.1f, 0)), (Cell{0, 0}));
    EXPECT_EQ(toCell(-5, 1'000'000), (Cell{0, DudadodMcm::MAX_SIDE - 1}));
}

}  // namespace
