/*
 * Supplies the metal, lettering and light effects that the painters share. caption() applies the
 * recipe's options and passes the text to letter(), which picks the layout and the largest size
 * that fits, then has letterLine() paint line by line.
 */
#include "artgen/theme/Theme.h"

#include <algorithm>

#include "artgen/Files.h"

namespace artgen {
namespace {

constexpr double LINE_HEIGHT = 1.14;

void letterLine(Canvas& canvas, const std::string& line, Point centre, Colour colour, double size) {
    // `weight` thickens the face, and the outline is widened by the same amount so that it is not
    // swallowed. At size 40 they are 1.4 and 5.8, which leaves 2.2 of outline on each side.
    const double weight = size * 0.035, edge = weight + std::clamp(size * 0.11, 2.0, 6.0);
    const Paint face = Paint::down(Box::around(centre, size, size),
                                   {{0.05, colour.light(0.8)}, {0.5, colour.light(0.3)}, {1, colour.dark(0.06)}});
    if (size >= 20) canvas.text(line, centre + Point{0, size * 0.05}, size).stroke(BLACK.alpha(0.35), edge);
    canvas.text(line, centre, size)
        .stroke(colour.mix(rgb(0x803010), 0.3).dark(0.84), edge)
        .fill(face)
        .stroke(face, weight);
}

}  // namespace

Paint metal(Box box, Colour colour) {
    return Paint::down(
        box, {{0, colour.light(0.65)}, {0.35, colour.light(0.1)}, {0.7, colour.dark(0.32)}, {1, colour.dark(0.08)}});
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> result;
    for (char byte : text) {
        // Bytes of the form 10xxxxxx continue a character and others begin one. The test for an
        // empty result keeps back() valid when the text starts with a continuation byte.
        if ((byte & 0xc0) != 0x80 || result.empty()) result.emplace_back();
        result.back() += byte;
    }
    return result;
}

void letter(Canvas& canvas, Box box, const std::string& text, Colour colour, double size) {
    if (text.empty()) return;
    auto lines = split(text, "\n");
    // A tall box sets text downwards if it is a single line starting with a non-ASCII character,
    // so numbers stay level.
    if (lines.size() == 1 && box.h > box.w * 1.3 && (text[0] & 0x80)) lines = characters(text);
    const auto count = static_cast<double>(lines.size());
    constexpr double PROBE = 128;
    size = std::min(size, box.h / (count * LINE_HEIGHT));
    for (const auto& line : lines) size = std::min(size, box.w / (canvas.textWidth(line, PROBE) / PROBE + 0.14));
    if (size <= 0) return;
    Point centre = box.centre() - Point{0, (count - 1) / 2 * size * LINE_HEIGHT};
    for (const auto& line : lines) {
        letterLine(canvas, line, centre, colour, size);
        centre.y += size * LINE_HEIGHT;
    }
}

void caption(Canvas& canvas, Box box, const Recipe& recipe, Colour colour, double size) {
    letter(canvas, box, recipe.caption, recipe.colourOption("ink", colour), recipe.number("font", size));
}

void sparkle(Canvas& canvas, Point centre, double radius, Colour colour) {
    canvas.glow(centre, radius * 0.8, radius * 0.8, colour.alpha(colour.a * 0.7));
    canvas.star(centre, 4, radius, radius * 0.16).fill(colour.light(0.85));
}

void sunburst(Canvas& canvas, Point centre, double radius, Colour colour, double turn) {
    constexpr int RAYS = 16;
    for (int i = 0; i < RAYS; ++i) {
        // Broad and narrow rays alternate. They gather in one path that is filled once after the
        // loop, so the translucent colour does not build up at the centre.
        const double angle = turn + i * 2 * PI / RAYS, half = i % 2 ? 0.05 : 0.1;
        canvas.polygon({centre, centre + polar(angle - half, radius), centre + polar(angle + half, radius)});
    }
    canvas.fill(Paint::radial(centre, radius,
                              {{0, colour.light(0.6)}, {0.5, colour.alpha(colour.a * 0.45)}, {1, colour.alpha(0)}}));
}

}  // namespace artgen
