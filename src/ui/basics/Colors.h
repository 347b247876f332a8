#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Color.h"

namespace ui {

/// The theme's text colours. Layout files know them by the same names.
namespace color {
inline constexpr Color def = Color::rgb(0xffe08a);   ///< titles and headings
inline constexpr Color def1 = Color::rgb(0xf0e2c0);  ///< body text
inline constexpr Color dim = Color::rgb(0xa89878);
inline constexpr Color caption = Color::rgb(0xfff6dc);  ///< on buttons
inline constexpr Color outline = Color::rgb(0x24140a);
inline constexpr Color white = Color::rgb(0xffffff);
inline constexpr Color white2 = Color::rgb(0xeadfd3);
inline constexpr Color black = Color::rgb(0x000000);
inline constexpr Color grey = Color::rgb(0x9a9a9a);
inline constexpr Color red = Color::rgb(0xff5a4a);
inline constexpr Color green = Color::rgb(0x6fe06a);
inline constexpr Color blue = Color::rgb(0x5ab4ff);
inline constexpr Color yellow = Color::rgb(0xffe93c);
inline constexpr Color yellow1 = Color::rgb(0xfcfaaf);
inline constexpr Color orange = Color::rgb(0xff9a3c);
inline constexpr Color purple = Color::rgb(0xc678ff);
inline constexpr Color brown = Color::rgb(0xb98a5a);
inline constexpr Color brown2 = Color::rgb(0xcfae84);
inline constexpr Color color4 = Color::rgb(0xffffff).withAlpha(170);  ///< a pale veil
}  // namespace color

/// A theme colour by its name, or "#rrggbb".
std::optional<Color> findColor(std::string_view name);

/// Green for a condition that is met, red for one that is not.
constexpr Color metColor(bool met) {
    return met ? color::green : color::red;
}

struct GradeColors {
    Color start;
    std::optional<Color> end;  ///< of a gradient
};

/// The colours of an item grade: one for 1 to 9, a gradient for 10 to 18, nothing for any other number.
std::optional<GradeColors> findGradeColors(int64_t grade);
/// The colour of a quality index, 1 to 9. A higher grade counts as its index, anything else as 1.
Color goodsColor(int64_t quality);
/// The word for that colour, such as "紫色".
std::string color_names(int64_t quality);
/// The colour of a monster's name by its `displayColor`.
Color bossColor(int64_t displayColor);

}  // namespace ui
