#pragma once

#include <cstdint>
#include <cstring>

#include "platform/window/Canvas.h"
#include "platform/window/Image.h"

// Pictures that the tests of the spans and of what the canvas leaves out under a cover both draw.

constexpr int PICTURE_WIDTH = 37, PICTURE_HEIGHT = 5;

inline void put(Image& image, int x, int y, Color color) {
    std::memcpy(image.at(x, y), &color, sizeof color);
}

/// Rows of clear, opaque and half-clear runs whose edges fall inside and across the page's blocks of pixels: a
/// figure's frame, with room round it.
inline Image figure() {
    Image image(PICTURE_WIDTH, PICTURE_HEIGHT);
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const int at = (x + 3 * y) % 23;
            const Color color = at < 6    ? Color{0, 0, 0, 0}
                                : at < 15 ? Color{200, uint8_t(10 * x), 40, 255}
                                : at < 19 ? Color{30, 220, uint8_t(5 * y), 128}
                                          : Color{0, 0, 0, 0};
            put(image, x, y, color);
        }
    }
    for (int x = 0; x < PICTURE_WIDTH; ++x) put(image, x, 1, {0, 0, 0, 0});  // a wholly clear row
    return image;
}

inline Image filled(int width, int height, Color color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) put(image, x, y, color);
    }
    return image;
}

/// An opaque picture whose every pixel differs from its neighbours, so that a shifted or resampled copy shows.
inline Image opaqueStripes(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) put(image, x, y, {uint8_t(7 * x), uint8_t(11 * y), uint8_t(x ^ y), 255});
    }
    return image;
}

/// The corners of a picture's region shown over `to`, bottom-left first.
inline Quad shown(const PixelRect& to, Color color, float left = 0, float top = 0, float right = 1, float bottom = 1) {
    const auto x0 = static_cast<float>(to.x), y0 = static_cast<float>(to.y);
    const auto x1 = x0 + static_cast<float>(to.width), y1 = y0 + static_cast<float>(to.height);
    return {Vertex{x0, y1, color, left, bottom}, Vertex{x1, y1, color, right, bottom},
            Vertex{x1, y0, color, right, top}, Vertex{x0, y0, color, left, top}};
}
