#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    /// An opaque colour from 0xRRGGBB.
    static constexpr Color rgb(uint32_t value) {
        return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    }
    /// Reads "RRGGBB" or "RRGGBBAA", with or without a leading "#".
    static std::optional<Color> parse(std::string_view hex);

    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    /// "#rrggbb".
    std::string hex() const;

    constexpr bool operator==(const Color&) const = default;
};
