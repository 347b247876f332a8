#pragma once

#include "platform/window/Canvas.h"
#include "platform/window/Image.h"

inline uint8_t brightness(Color color) {
    return static_cast<uint8_t>((77 * color.r + 150 * color.g + 29 * color.b) >> 8);
}

Image greyed(Image image);
/// The part `area` of the picture, greyed as `greyed` greys it whole; `area` must lie within it.
Image greyedPart(const Image& image, const PixelRect& area);
Image blurred(const Image& image, int radius);
