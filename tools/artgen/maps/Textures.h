#pragma once

#include "artgen/canvas/Canvas.h"

/// Ground textures that repeat without a seam.
namespace artgen {

inline constexpr int TILE = 512;

/// Cloudy noise between about -1 and 1, row by row, that repeats like the textures.
const std::vector<float>& clouds();

Canvas soilTexture(Colour colour);
Canvas grassTexture(Colour colour);
/// Sand or snow.
Canvas driftTexture(Colour colour);
Canvas waterTexture(Colour colour);
Canvas lavaTexture(Colour colour);
Canvas pavingTexture(Colour colour);
Canvas plankTexture(Colour colour);

}  // namespace artgen
