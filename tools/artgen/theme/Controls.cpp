/*
 * Paints the controls, one function per kind, and lists them by name in CONTROL_KINDS. Most of the
 * work runs from the outer edge inwards, with the caption on top of any shape. Stroke and fill
 * paint the shape given before them, so a fill after a stroke hides the inner half of the line.
 * The kinds round and emblem share medal, which ends with rim; ring uses rim alone. button and tab
 * also leave the depth of their frame in canvas.marks, so their insets and those constants must
 * change together.
 */
#include <algorithm>

#include "artgen/theme/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

/// The depths of the faces' frames, from the edge to the fine line inside the rim: a button's outline and gilt rim
/// take 6 px, then comes the face's own fine line; a tab's outline and rim take 3 px, its fine line lies at 5.
constexpr double BUTTON_FRAME = 7, TAB_FRAME = 6;

constexpr Colour IDLE = rgb(0x4a372e);
constexpr Colour CHOSEN = rgb(0xb4401f);

bool isPressed(const Recipe& recipe) {
    return recipe.option("state") == "pressed";
}

/// A pressed face is plainly darker and loses its gloss: a column of tabs shows its chosen one so.
Colour faceColour(const Recipe& recipe, Colour fallback) {
    return recipe.colourOr(fallback).dark(isPressed(recipe) ? 0.4 : 0);
}

void button(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = faceColour(recipe, rgb(0xdc9a28));
    // A nearly grey face gets a grey rim instead of a gilt one. Red 0.50, green 0.49 and blue 0.47
    // give 0.03 + 0.01 = 0.04, which is under the limit. The default colour never counts as dull.
    const bool dull = recipe.colour && std::abs(base.r - base.b) + std::abs(base.r - base.g) < 0.08;
    // The corner cut grows with the size up to 8: side 30 gives 5.1, side 60 gives 8. The shapes
    // further in take smaller cuts to follow the rim.
    const double cut = std::min(8.0, box.side() * 0.17);
    const Box rim = box.inset(2), face = rim.inset(2.5);
    canvas.chamfer(rim, cut).stroke(INK.alpha(0.9), 3).fill(metal(rim, dull ? rgb(0xa09c98) : GOLD));
    canvas.chamfer(face, cut - 1.5).stroke(INK.alpha(0.75), 1.6);
    canvas.fill(Paint::down(
        face, {{0, base.light(0.22)}, {0.45, base.dark(0.12)}, {0.85, base.dark(0.42)}, {1, base.dark(0.22)}}));
    if (!isPressed(recipe)) {
        const Box gloss{face.x + 2, face.y + 1.5, face.w - 4, face.h * 0.42};
        canvas.chamfer(gloss, cut * 0.5).fill(Paint::down(gloss, {{0, WHITE.alpha(0.24)}, {1, WHITE.alpha(0.02)}}));
    }
    canvas.chamfer(face.inset(1), cut - 2).stroke(base.light(0.5).alpha(0.35), 1);
    if (const auto shape = recipe.option("shape"); !shape.empty())
        drawShape(canvas, face.inset(face.side() * 0.17), shape, CREAM);
    caption(canvas, face.inset(5, 2), recipe, CREAM, std::min(26.0, box.h * 0.48));
    canvas.marks.faceFrame = BUTTON_FRAME;
}

void tab(Canvas& canvas, Box box, const Recipe& recipe) {
    const bool on = recipe.option("state") == "on";
    // A colour in the recipe replaces both defaults, so the state then shows in the light at the
    // top, the gilt lines and the caption.
    const Colour base = recipe.colourOr(on ? CHOSEN : IDLE);
    const Box face = box.inset(2);
    canvas.chamfer(face, 6).stroke(INK, 3.5).fill(
        Paint::down(face, {{0, base.light(on ? 0.16 : 0.08)}, {0.5, base.dark(0.18)}, {1, base.dark(0.5)}}));
    canvas.stroke(metal(face, on ? GOLD : rgb(0x7c6040)), on ? 2 : 1.3);
    canvas.chamfer(face.inset(3.5), 4).stroke(on ? GOLD.alpha(0.35) : BLACK.alpha(0.25), 1);
    caption(canvas, face.inset(5, 4), recipe, on ? rgb(0xffe08a) : rgb(0xc4b090), 22);
    canvas.marks.faceFrame = TAB_FRAME;
}

void rim(Canvas& canvas, Box square, Colour colour) {
    const double width = std::clamp(square.w * 0.055, 1.8, 6.0);
    // The radius leaves room for the ink: in a square of 64 the gilt is 3.52 wide and the ink
    // reaches 31.9 from the centre, just inside the edge. The gilt covers the middle of the ink
    // and leaves 1.1 of it on either side.
    canvas.circle(square.centre(), square.w / 2 - width / 2 - 1.2)
        .stroke(INK, width + 2.2)
        .stroke(metal(square, colour), width);
}

void medal(Canvas& canvas, Box square, Colour base) {
    const double radius = square.w / 2;
    canvas.circle(square.centre(), radius - 2);
    canvas.fill(Paint::radial(square.at(0.45, 0.32), radius * 1.3,
                              {{0, base.light(0.2)}, {0.55, base.dark(0.3)}, {1, base.dark(0.75)}}));
    const Box gloss = Box::around(square.at(0.5, 0.29), radius * 1.2, radius * 0.7);
    canvas.ellipse(gloss.centre(), gloss.w / 2, gloss.h / 2)
        .fill(Paint::down(gloss, {{0, WHITE.alpha(0.26)}, {1, WHITE.alpha(0)}}));
    // Comes last to hide the edge of the disc, which stops 2 short of the square.
    rim(canvas, square, GOLD);
}

void roundButton(Canvas& canvas, Box box, const Recipe& recipe) {
    const Box square = box.square();
    medal(canvas, square, faceColour(recipe, rgb(0x7a4a28)));
    if (const auto shape = recipe.option("shape"); !shape.empty()) {
        drawShape(canvas, square.inset(square.w * 0.24), shape, recipe.colourOption("ink", GOLD.light(0.45)));
    }
    caption(canvas, square.inset(square.w * 0.14), recipe, GOLD.light(0.3), square.w * 0.56);
}

void emblem(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colourOr(vividColour(recipe.seed()));
    // With a caption the medal shrinks and moves up. In a box of 100 it is 80 wide with its centre
    // at 44.8, so it ends at 84.8 while the caption's band starts at 69; the caption is therefore
    // drawn after it.
    const double side = box.side() * (recipe.caption.empty() ? 0.9 : 0.8);
    const Box square =
        Box::around(recipe.caption.empty() ? box.centre() : Point{box.centre().x, box.y + side * 0.56}, side, side);
    canvas.star(square.centre(), 12, side * 0.55, side * 0.46).stroke(INK, 2).fill(metal(square, GOLD.dark(0.1)));
    medal(canvas, square, base);
    // The sign is the recipe's shape, else one the caption suggests, else the caption's first
    // character. With neither shape nor caption the medal stays bare.
    const std::string shape = recipe.option("shape", shapeSuggestedBy(recipe.caption));
    if (!shape.empty()) {
        drawShape(canvas, square.inset(side * 0.2), shape, GOLD.light(0.35));
    } else if (!recipe.caption.empty()) {
        letter(canvas, square.inset(side * 0.18), characters(recipe.caption)[0], GOLD.light(0.3), side);
    }
    // "foot" keeps that many rows at the bottom free of the caption, for what the client hangs over them.
    const double height = box.side() * 0.31, foot = recipe.number("foot", 0);
    caption(canvas, {box.x, box.y + box.h - height - foot, box.w, height}, recipe, rgb(0xffe08a), height);
}

void ring(Canvas& canvas, Box box, const Recipe& recipe) {
    rim(canvas, box.square(), recipe.colourOr(GOLD));
    caption(canvas, box.inset(box.side() * 0.18), recipe, CREAM, box.side() / 2);
}

void disc(Canvas& canvas, Box box, const Recipe& recipe) {
    canvas.ellipse(box.centre(), box.w / 2 - 0.5, box.h / 2 - 0.5).fill(recipe.colourOr(BLACK.alpha(0.6)));
    caption(canvas, box.inset(box.side() * 0.14), recipe, CREAM, box.side() / 2);
}

void track(Canvas& canvas, Box box, const Recipe& recipe) {
    canvas.rect(box.inset(0.5), std::min(5.0, box.side() / 3))
        .fill(Paint::down(box, {{0, BLACK.alpha(0.92)}, {1, LACQUER.alpha(0.92)}}));
    // The recipe's colour tints this edge, not the trough. The half-pixel inset keeps the
    // one-pixel line inside the box.
    canvas.stroke(recipe.colourOr(box.side() < 12 ? INK : GOLD.dark(0.42)), 1);
}

void bar(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colourOr(rgb(0xf0a830));
    canvas.rect(box, std::min(4.0, box.side() / 3));
    canvas.fill(Paint::down(
        box,
        {{0, base.light(0.25)}, {0.2, base.light(0.5)}, {0.5, base}, {0.9, base.dark(0.35)}, {1, base.dark(0.15)}}));
}

void checkbox(Canvas& canvas, Box box, const Recipe& recipe) {
    const bool round = recipe.option("form") == "round";
    const Box square = box.square(), well = square.inset(square.w * 0.11);
    canvas.rect(well, round ? well.w : 4)
        .stroke(INK, 4)
        .fill(LACQUER.dark(0.55))
        .stroke(metal(well, GOLD.dark(0.2)), 1.8);
    if (recipe.option("state") != "on") return;
    // An inset of 0.08 gives the tick more room than the square well, which starts at 0.11; 0.2
    // keeps it within the round one. The recipe's colour goes to the tick, so an empty box ignores
    // it.
    drawShape(canvas, square.inset(square.w * (round ? 0.2 : 0.08)), "check", recipe.colourOr(rgb(0x70e050)));
}

constexpr Kind CONTROL_KINDS[] = {
    {"button", button}, {"tab", tab},     {"round", roundButton}, {"emblem", emblem},     {"ring", ring},
    {"disc", disc},     {"track", track}, {"bar", bar},           {"checkbox", checkbox},
};

}  // namespace

std::span<const Kind> controlKinds() {
    return CONTROL_KINDS;
}

}  // namespace artgen
