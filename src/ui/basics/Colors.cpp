/*
 * Looks up theme colours by name and item colours by number, both in constant tables. Grades and
 * quality indexes share one table through findQuality, which folds the upper grades onto the same
 * nine rows. For a number outside it findGradeColors gives nothing, while goodsColor and
 * color_names fall back to the first row through qualityOf.
 */
#include "ui/basics/Colors.h"

#include <algorithm>

#include "base/Containers.h"

namespace ui {
namespace {

constexpr std::pair<std::string_view, Color> NAMED[] = {
    {"def", color::def},         {"def1", color::def1},     {"dim", color::dim},       {"caption", color::caption},
    {"white", color::white},     {"white2", color::white2}, {"black", color::black},   {"grey", color::grey},
    {"red", color::red},         {"green", color::green},   {"blue", color::blue},     {"yellow", color::yellow},
    {"yellow1", color::yellow1}, {"orange", color::orange}, {"purple", color::purple}, {"brown", color::brown},
    {"brown2", color::brown2},
};

struct Quality {
    const char* name;
    uint32_t plain;
    uint32_t gradientStart;
    uint32_t gradientEnd;
};

constexpr Quality QUALITIES[] = {
    {"白色", 0xede8e1, 0x87fffe, 0xffffff}, {"绿色", 0x12cc12, 0x8dff8f, 0xffff1e},
    {"蓝色", 0x0d79ff, 0x16ffca, 0xff42ff}, {"紫色", 0xa746f2, 0xa543ff, 0x4100ff},
    {"橙色", 0xff7e00, 0xf9dc8f, 0xff7800}, {"红色", 0xea175a, 0xcc6699, 0xff0000},
    {"青色", 0x00ffff, 0xabf8f9, 0xffffff}, {"粉色", 0xff33cc, 0xfdcde5, 0xff007e},
    {"金色", 0xffff00, 0xffec83, 0xff9408},
};
// Signed, so that a negative grade compares as negative with it instead of wrapping to a huge
// unsigned number.
constexpr int64_t QUALITY_COUNT = std::size(QUALITIES);

const Quality* findQuality(int64_t grade) {
    // Grade 13 becomes 13 - 9 = 4, the row of "紫色", just as grade 4 does.
    return nth(QUALITIES, grade > QUALITY_COUNT ? grade - QUALITY_COUNT : grade);
}

const Quality& qualityOf(int64_t grade) {
    const auto* quality = findQuality(grade);
    return quality ? *quality : QUALITIES[0];
}

}  // namespace

std::optional<Color> findColor(std::string_view name) {
    const auto* named = findIf(NAMED, [&](const auto& entry) { return entry.first == name; });
    // The table comes first; only a text that is not in it is parsed as a colour code.
    return named ? named->second : Color::parse(name);
}

std::optional<GradeColors> findGradeColors(int64_t grade) {
    const auto* quality = findQuality(grade);
    if (!quality) return std::nullopt;
    if (grade <= QUALITY_COUNT) return GradeColors{Color::rgb(quality->plain)};
    return GradeColors{Color::rgb(quality->gradientStart), Color::rgb(quality->gradientEnd)};
}

Color goodsColor(int64_t quality) {
    return Color::rgb(qualityOf(quality).plain);
}

std::string color_names(int64_t quality) {
    return qualityOf(quality).name;
}

Color bossColor(int64_t displayColor) {
    // Clamped before the lookup, so 12 gives row 9 here, whereas goodsColor(12) folds it to row 3.
    return goodsColor(std::clamp<int64_t>(displayColor, 1, QUALITY_COUNT));
}

}  // namespace ui
