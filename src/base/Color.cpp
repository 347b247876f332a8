/*
 * Converts colours to and from hex text; alpha is read when present but never written.
 */
#include "base/Color.h"

#include <fmt/format.h>
#include <charconv>

std::optional<Color> Color::parse(std::string_view hex) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const char* end = hex.data() + hex.size();
    if (std::from_chars(hex.data(), end, value, 16).ptr != end) return std::nullopt;
    // For "11223380" the shift leaves 112233 and the cast keeps the low byte, 80, as alpha.
    return hex.size() == 6 ? rgb(value) : rgb(value >> 8).withAlpha(static_cast<uint8_t>(value));
}

std::string Color::hex() const {
    return fmt::format("#{:02x}{:02x}{:02x}", r, g, b);
}
