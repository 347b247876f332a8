#pragma once

#include <cstdint>

#include "base/Color.h"
#include "platform/window/Canvas.h"

/// Drawing in memory, a span of pixels at a time. Pixels are 0xAARRGGBB with the colours multiplied by the alpha, so
/// that blending onto transparency keeps what blending onto the window shows. Every pixel is worked out from the
/// whole shape and its own place, never from where a clip cuts the shape: what a clip lets through is the very
/// picture of drawing it whole.
namespace spans {

uint32_t premultiplied(Color color);

/// Sets the pixels to `pixel` as it is, without blending.
void fill(const Pixels& target, const PixelRect& region, uint32_t pixel);

/// How a shape's pixels meet what lies under them.
struct Paint {
    PixelRect clip;  // within the target
    bool additive = false;
};

/// A rectangle of whole pixels in one colour.
void fillRectangle(const Pixels& target, const Paint& paint, const PixelRect& rectangle, Color color);

/// `from` of `source` onto `to`, mirrored as asked, scaled with linear filtering where the sizes differ, and tinted
/// from `top` at the top row to `bottom` at the bottom one.
struct Copy {
    PixelRect from, to;
    bool flipX = false, flipY = false;
    Color top, bottom;
};
void copy(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy);

/// The pixels whose centres lie in the triangle, coloured and sampled (nearest) by what they have of each corner;
/// of two triangles that share an edge, each pixel on it goes to one. Without a source they are filled.
void triangle(const Pixels& target, const Paint& paint, const Pixels* source, const Vertex& a, const Vertex& b,
              const Vertex& c);

}  // namespace spans
