#pragma once

#include <cstdint>

#include "config/MapGrid.h"

// Cells count from the map's top left corner; map pixels from its bottom left one, as the engine does.

int getGridDistance(int x1, int y1, int x2, int y2);

/// The centre of a cell of the current map.
Vec2 gridToPixel_22(Cell cell);
Cell pixelToGrid_22(Vec2 pixel);

/// The nearest of the eight directions; `fallback` between equal cells.
int getDiretionByGrid(Cell from, Cell to, int fallback = 4);
/// The same for an offset whose y grows upwards.
int directionOf(Vec2 offset);
/// Negative steps go backwards.
Cell getPosByDirAndDis(Cell from, int dir, int steps = 1);
/// Any number as one of the eight directions.
int wrapDirection(int dir);
/// A cell from the numbers of a table or message, held within what a map can have.
Cell toCell(int64_t x, int64_t y);
