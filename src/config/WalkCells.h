#pragma once

#include "platform/MCAstar.h"

class MapGrid;

/// A map's grid as a path finder takes it.
DudadodMcm walkCellsOf(const MapGrid& grid);
