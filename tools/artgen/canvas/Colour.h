#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace artgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Colour mix(Colour other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    /// Lights lean to warm and shades to violet, which keeps shaded colours from turning muddy.
    constexpr Colour light(double t) const { return mix({1, 0.99, 0.93, a}, t); }
    constexpr Colour dark(double t) const { return mix({0.04, 0.02, 0.06, a}, t); }
    constexpr Colour alpha(double value) const { return {r, g, b, value}; }
};

constexpr Colour rgb(uint32_t hex) {
    return {(hex >> 16) / 255.0, (hex >> 8 & 255) / 255.0, (hex & 255) / 255.0};
}

inline constexpr Colour WHITE{1, 1, 1};
inline constexpr Colour BLACK{0, 0, 0};
inline constexpr Colour GOLD = rgb(0xe0b050);
inline constexpr Colour LACQUER = rgb(0x2a1c1a);
inline constexpr Colour INK = rgb(0x1c0f0c);
inline constexpr Colour CREAM = rgb(0xfff3d2);

/// A palette name or "#rrggbb".
std::optional<Colour> parseColour(std::string_view text);
/// One of the palette's vivid colours; the same for the same seed.
Colour vividColour(uint64_t seed);
/// The colour of an item grade; grades above nine repeat the first nine.
Colour gradeColour(int grade);

}  // namespace artgen
