/*
 * Converts between cells, map pixels and the eight directions.
 */
#include "game/scene/Grid.h"

#include <numbers>

#include "platform/MCAstar.h"
#include "runtime/state/GameGlobal.h"

int getGridDistance(int x1, int y1, int x2, int y2) {
    return getGridDistance({x1, y1}, {x2, y2});
}

Vec2 gridToPixel_22(Cell cell) {
    // The half cell leads to the centre, and subtracting from the map height turns rows counted
    // from the top into pixels counted from the bottom.
    return {(cell.x + 0.5f) * MapRecord::TILE_WIDTH,
            gameGlobal().map.height - (cell.y + 0.5f) * MapRecord::TILE_HEIGHT};
}

Cell pixelToGrid_22(Vec2 pixel) {
    return {static_cast<int>(std::floor(pixel.x / MapRecord::TILE_WIDTH)),
            static_cast<int>(std::floor((gameGlobal().map.height - pixel.y) / MapRecord::TILE_HEIGHT))};
}

int directionOf(Vec2 offset) {
    // An eighth of a turn is one step, with 0 pointing up: offset (1, 1) gives 1, and (-1, 0)
    // gives -2, which wraps to 6.
    return wrapDirection(static_cast<int>(std::lround(std::atan2(offset.x, offset.y) * 4 / std::numbers::pi)));
}

int getDiretionByGrid(Cell from, Cell to, int fallback) {
    // The y difference is reversed because rows grow downwards while directionOf expects y to grow
    // upwards.
    return from == to ? fallback : directionOf({to.x - from.x, from.y - to.y});
}

Cell getPosByDirAndDis(Cell from, int dir, int steps) {
    const int index = wrapDirection(dir);
    return {from.x + GameGlobal::DIR_OFFSET1_X[index] * steps, from.y + GameGlobal::DIR_OFFSET1_Y[index] * steps};
}

int wrapDirection(int dir) {
    // Keeps the lowest three bits, so 8 becomes 0 and -1 becomes 7.
    return dir & 7;
}

Cell toCell(int64_t x, int64_t y) {
    // Clamping happens in 64 bits, before the narrowing to int could change a large number.
    constexpr int64_t LAST = DudadodMcm::MAX_SIDE - 1;
    return {static_cast<int>(std::clamp<int64_t>(x, 0, LAST)), static_cast<int>(std::clamp<int64_t>(y, 0, LAST))};
}
