/*
 * Turns names, seeds and grade numbers into colours. Names and seeds share one palette table, so
 * its order matters as well as its contents, while grades use a list of their own.
 */
#include "artgen/canvas/Colour.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace artgen {
namespace {

struct Named {
    std::string_view name;
    Colour colour;
};

// Seeds reach just the first nine rows, gold to green; a row inserted among them changes the
// colours existing seeds give.
constexpr size_t VIVID_COUNT = 9;
constexpr Named PALETTE[] = {
    {"gold", GOLD},
    {"orange", rgb(0xe8792b)},
    {"red", rgb(0xc8362c)},
    {"pink", rgb(0xe86a9e)},
    {"purple", rgb(0x9455d0)},
    {"blue", rgb(0x3a7fd0)},
    {"cyan", rgb(0x48c0dc)},
    {"jade", rgb(0x35ab8a)},
    {"green", rgb(0x4fa63e)},
    {"yellow", rgb(0xdc9a28)},
    {"brown", rgb(0x80552f)},
    {"grey", rgb(0x85817f)},
    {"white", rgb(0xf4f0e6)},
    {"black", BLACK},
    {"dark", LACQUER},
};

}  // namespace

std::optional<Colour> parseColour(std::string_view text) {
    for (const auto& [name, colour] : PALETTE) {
        if (name == text) return colour;
    }
    uint32_t hex = 0;
    const char* end = text.data() + text.size();
    // Requiring the parse to stop at the end rejects "#12x456".
    if (text.size() == 7 && text[0] == '#' && std::from_chars(text.data() + 1, end, hex, 16).ptr == end)
        return rgb(hex);
    return std::nullopt;
}

Colour vividColour(uint64_t seed) {
    return PALETTE[seed % VIVID_COUNT].colour;
}

Colour gradeColour(int grade) {
    constexpr std::array GRADES = {0xb8b2a8, 0x40b840, 0x3888f0, 0xa654ec, 0xf88420,
                                   0xe82c5c, 0x30d8dc, 0xf050c4, 0xf4dc30};
    // Grades below 1 count as 1; grade 10 gives index 9 % 9 = 0, the first colour.
    return rgb(GRADES[(std::max(grade, 1) - 1) % GRADES.size()]);
}

}  // namespace artgen
