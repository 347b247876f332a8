#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/Color.h"
#include "platform/window/Canvas.h"

/// Drawing in memory, a span of pixels at a time. Pixels are 0xAARRGGBB with the colours multiplied by the alpha, so
/// that blending onto transparency keeps what blending onto the window shows. Every pixel is worked out from the
/// whole shape and its own place, never from where a clip cuts the shape: what a clip lets through is the very
/// picture of drawing it whole.
namespace spans {

/// How many pixels the drawing works on at a time: eight where the processor has the vectors for them, four where it
/// has those (every 64-bit x86 processor), else one. Every width gives the same picture to the byte.
enum class Vectors { NONE, FOUR, EIGHT };

/// The widest that this processor has, found out once, unless a `NarrowerVectors` is alive.
Vectors vectorsInUse();

/// While it lives, the drawing on every thread uses vectors of at most `most` pixels: so that a test can compare the
/// pictures of each width.
class NarrowerVectors {
public:
    explicit NarrowerVectors(Vectors most);
    NarrowerVectors(const NarrowerVectors&) = delete;
    NarrowerVectors& operator=(const NarrowerVectors&) = delete;
    ~NarrowerVectors();

private:
    Vectors before_;
};

/// `value` / 255, rounded, for any value up to 65,535.
constexpr uint32_t divide255(uint32_t value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

/// Inline: every pixel pasted is converted by it.
constexpr uint32_t premultiplied(Color color) {
    return (uint32_t{color.a} << 24) | (divide255(color.r * color.a) << 16) | (divide255(color.g * color.a) << 8) |
           divide255(color.b * color.a);
}

/// Writes `count` pixels of red, green, blue and alpha bytes as words with their colours multiplied by their alpha:
/// several pixels at a time where the processor can, each as `premultiplied` makes it.
void premultiplyRow(uint32_t* __restrict out, const uint8_t* __restrict in, int count);

/// Where the stretch of bytes alike that begins at `x` ends, before `end`: looked at eight at a time, since the
/// stretches of a row's kinds of pixels, or of blocks, are mostly long ones. Inline: a copy asks for every row.
inline int endOfAlike(const uint8_t* bytes, int x, int end) {
    const uint64_t alike = 0x0101010101010101u * bytes[x];
    int at = x + 1;
    for (; at + 8 <= end; at += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, bytes + at, sizeof eight);
        if (const uint64_t differ = eight ^ alike; differ != 0) {
            const int first =
                std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
            return at + first / 8;
        }
    }
    while (at < end && bytes[at] == bytes[x]) ++at;
    return at;
}

/// The greatest whole number not above `value`, as `std::floor` gives it, for a value within the range of an int:
/// without the library's call, since this build's baseline has no instruction for it. Inline: every quad's corners
/// are rounded by it.
inline int floorOf(float value) {
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) > value ? whole - 1 : whole;
}

/// The same of a double within the range of an int.
inline int floorOf(double value) {
    const int whole = static_cast<int>(value);
    return static_cast<double>(whole) > value ? whole - 1 : whole;
}

/// The least whole number not below `value`, as `std::ceil` gives it, for a value within the range of an int.
inline int ceilOf(float value) {
    return -floorOf(-value);
}

/// Sets the pixels to `pixel` as it is, without blending.
void fill(const Pixels& target, const PixelRect& region, uint32_t pixel);

/// How a shape's pixels meet what lies under them.
struct Paint {
    PixelRect clip;  // within the target
    bool additive = false;
    Vectors vectors = vectorsInUse();
    /// Where known, a small scaled copy keeps its picture scaled, before it is tinted and blended, and draws it again
    /// from there while the stamp stays: the screen's icons and bars are stretched the same way in every frame.
    Pictures pictures;
};

/// A rectangle of whole pixels in one colour.
void fillRectangle(const Pixels& target, const Paint& paint, const PixelRect& rectangle, Color color);

/// `from` of `source` onto `to`, mirrored as asked (at its own size, reading only the blocks that the source's
/// coverage does not give as clear), scaled with linear filtering where the sizes differ, and tinted
/// from `top` at the top row to `bottom` at the bottom one.
struct Copy {
    PixelRect from, to;
    bool flipX = false, flipY = false;
    Color top, bottom;
};
void copy(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy,
          const Coverage& coverage = {});

/// The pixels whose centres lie in the triangle, coloured and sampled (nearest) by what they have of each corner;
/// of two triangles that share an edge, each pixel on it goes to one. Without a source they are filled.
void triangle(const Pixels& target, const Paint& paint, const Pixels* source, const Vertex& a, const Vertex& b,
              const Vertex& c);

}  // namespace spans
