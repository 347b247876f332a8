/*
 * Paints the small pictures: item icons, badges, stamps, dots, symbols, lettering and strips of
 * digits. An icon takes its colour, emblem and character from the caption through initialOf() and
 * shapeSuggestedBy(), and iconIdentity() uses the same two to tell which icons would look alike.
 * digits() and outside callers share digitGlyphs(), so they agree on the cells of a strip. The
 * painters keep no state and are reached through TOKEN_KINDS.
 */
#include <algorithm>
#include <cctype>

#include "artgen/canvas/Dice.h"
#include "artgen/theme/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr Colour RED = rgb(0xd8352a);

/// The first Chinese character, which tells things of one shape apart. A grade before the name ("3级攻击宝石",
/// "一阶贪狼魔印") is passed over: otherwise every gem would read 级 and every seal 阶.
std::string initialOf(const std::string& name) {
    constexpr std::string_view NUMERALS[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百"};
    constexpr std::string_view GRADES[] = {"级", "阶", "转", "星", "品", "重", "层", "段"};
    const auto letters = characters(name);
    // Skips the leading number, in digits or Chinese numerals, and stops at the first other
    // character.
    auto from = std::ranges::find_if_not(letters, [&](const std::string& letter) {
        return (letter.size() == 1 && std::isdigit(static_cast<unsigned char>(letter[0]))) ||
               std::ranges::find(NUMERALS, letter) != std::end(NUMERALS);
    });
    // A grade is skipped if a number precedes it and something follows. 3级攻击宝石 gives 攻, but 五星
    // ends with its grade and 三尖刀 has none, so both start over and give 五 and 三.
    if (from != letters.begin() && from != letters.end() && std::ranges::find(GRADES, *from) != std::end(GRADES) &&
        std::next(from) != letters.end()) {
        ++from;
    } else {
        from = letters.begin();
    }
    // UTF-8 strings compare in code point order, so this range test picks out the common Chinese
    // characters: HP药水 gives 药. Without one the first character is used, and an empty name gives
    // an empty text.
    const auto chinese =
        std::find_if(from, letters.end(), [](const std::string& letter) { return letter >= "一" && letter <= "龥"; });
    return chinese != letters.end() ? *chinese : letters.empty() ? "" : letters[0];
}

void icon(Canvas& canvas, Box box, const Recipe& recipe) {
    const int grade = static_cast<int>(recipe.number("grade", 0));
    const Colour own = vividColour(hashOf(initialOf(recipe.caption)));
    // The recipe's colour comes first, then the grade's, then one derived from the initial, which
    // is the same for names with the same initial.
    const Colour base = recipe.colourOr(grade > 0 ? gradeColour(grade) : own);
    const bool round = recipe.option("form") == "round";
    const double side = box.side(), radius = round ? side : side * 0.07;
    canvas.rect(box.inset(0.5), radius);
    canvas.fill(Paint::radial(box.at(0.5, 0.42), side * 0.72,
                              {{0, base.dark(0.15)}, {0.6, base.dark(0.58)}, {1, base.dark(0.84)}}));
    sunburst(canvas, box.centre(), side / 2, base.light(0.3).alpha(0.3));
    canvas.rect(box.inset(1), radius).stroke(base.light(0.3).alpha(0.4), 1);

    const std::string shape = recipe.option("shape", shapeSuggestedBy(recipe.caption));
    // With no shape asked for or suggested, the initial fills the icon instead. This also keeps an
    // empty name from drawShape(), which would throw.
    if (shape.empty()) return letter(canvas, box.inset(side * 0.14), initialOf(recipe.caption), base.light(0.55), side);
    // A round icon needs the wider margin: at side 64 the shape's square is 39.7, whose corners
    // lie 28 from the centre, inside the radius of 32. From grade 2 up the shape takes the
    // background's tint; below that it keeps the name's own colour.
    drawShape(canvas, box.inset(side * (round ? 0.19 : 0.12)), shape,
              recipe.colourOption("ink", grade > 1 ? base.light(0.3) : own.light(0.2)));
    // A square icon's top corners take the client's marks (level, rebirth grade, time limit) and its bottom ones
    // the count and the lock: the character stands at the middle of the left edge, where it reads as none of them.
    const Point corner = round ? box.at(0.32, 0.3) : box.at(0.2, 0.5);
    letter(canvas, Box::around(corner, side * 0.38, side * 0.38), initialOf(recipe.caption), CREAM, side);
}

void badge(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colourOr(RED);
    canvas.rect(box.inset(1.2), std::min(6.0, box.side() * 0.22)).stroke(INK, 2.4);
    canvas.fill(Paint::down(box, {{0, base.light(0.12)}, {1, base.dark(0.5)}})).stroke(metal(box), 1);
    caption(canvas, box.inset(2, 1.5), recipe, CREAM, std::min(box.side() * 0.74, 26.0));
}

void stamp(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour colour = recipe.colourOr(RED).light(0.15);
    const Canvas::Scope scope(canvas, box.centre(), -0.22);
    // The scope moved the origin to the centre, so the seal is laid around zero. In a box of 100
    // by 100 it is 86 by 50, about 95 wide once tilted, and so still fits.
    const Box seal = Box::around({}, box.w * 0.86, std::min(box.h * 0.58, box.w * 0.5));
    canvas.rect(seal, 5).fill(colour.dark(0.8).alpha(0.55)).stroke(colour, 2.8);
    canvas.rect(seal.inset(4), 2).stroke(colour.alpha(0.8), 1);
    caption(canvas, seal.inset(5, 4), recipe, colour, seal.h);
}

void dot(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colourOr(rgb(0xf02818));
    // Half the stroke lies outside the circle, reaching 0.485 of the side from the centre, just
    // within the box.
    canvas.circle(box.centre(), box.side() * 0.4).stroke(INK.alpha(0.7), box.side() * 0.17);
    canvas.fill(Paint::radial(box.at(0.4, 0.34), box.side() * 0.55,
                              {{0, base.light(0.7)}, {0.35, base}, {1, base.dark(0.35)}}));
    canvas.stroke(GOLD.light(0.5), box.side() * 0.06);
    caption(canvas, box.inset(box.side() * 0.14), recipe, WHITE, box.side());
}

void symbol(Canvas& canvas, Box box, const Recipe& recipe) {
    drawShape(canvas, box, recipe.option("shape", "star"), recipe.colourOr(GOLD));
    caption(canvas, {box.x, box.y + box.h * 0.6, box.w, box.h * 0.4}, recipe, CREAM, 22);
}

void words(Canvas& canvas, Box box, const Recipe& recipe) {
    caption(canvas, box, recipe, recipe.colourOr(rgb(0xf4c458)), box.side());
}

// `recipe.width` is the width of one cell, not of the strip, which is why the box is ignored.
void digits(Canvas& canvas, Box, const Recipe& recipe) {
    // A glyph is drawn in a cell of natural proportions, which is then squeezed to the strip's.
    const double size = recipe.height * 1.02, natural = size * 0.56 + std::clamp(size * 0.13, 2.4, 7.0);
    // At height 40 and width 20 a natural cell is about 28.2 wide, so glyphs shrink to 0.71 of
    // their width. The limit of 1.35 stops wide cells from stretching them further.
    const double squeeze = std::min(recipe.width / natural, 1.35);
    Point centre{recipe.width / 2, recipe.height * 0.49};
    for (const auto& glyph : digitGlyphs(recipe)) {
        // More than one byte means a character outside ASCII, such as a Chinese one, which is
        // wider than a digit and is narrowed further.
        const Canvas::Scope scope(canvas, centre, 0, {glyph.size() > 1 ? squeeze * 0.6 : squeeze, 1});
        // The box is twice the size so that letter() does not shrink a glyph, and all of them keep
        // the same height.
        letter(canvas, Box::around({}, size * 2, size * 2), glyph, recipe.colourOr(rgb(0xf4c458)), size);
        centre.x += recipe.width;
    }
}

constexpr Kind TOKEN_KINDS[] = {
    {"icon", icon},     {"badge", badge}, {"stamp", stamp},   {"dot", dot},
    {"symbol", symbol}, {"words", words}, {"digits", digits},
};

}  // namespace

std::span<const Kind> tokenKinds() {
    return TOKEN_KINDS;
}

std::string iconIdentity(const Recipe& recipe) {
    std::string identity = recipe.line;
    // These icons are told apart by name and never share a picture.
    if (recipe.caption.empty() || identity.find("auto") != std::string::npos) return recipe.name;
    // Swaps the caption for what icon() takes from it: 烈焰剑 and 烈火剑 both become 烈sword, so lines
    // that are otherwise equal match. If icon() comes to use more of the caption, this has to
    // follow. The line must contain the caption as written, or replace() throws.
    return identity.replace(identity.find(recipe.caption), recipe.caption.size(),
                            initialOf(recipe.caption) + std::string(shapeSuggestedBy(recipe.caption)));
}

std::vector<std::string> digitGlyphs(const Recipe& recipe) {
    // The order of the characters is the order of the cells; without a caption it is 0 to 9.
    return characters(recipe.caption.empty() ? "0123456789" : recipe.caption);
}

}  // namespace artgen
