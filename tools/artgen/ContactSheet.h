#pragma once

#include "artgen/Cookbook.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

/// The pictures and skins whose names begin with one of the comma-separated prefixes, side by side.
Canvas contactSheet(const Cookbook& book, std::string_view prefixes);

}  // namespace artgen
