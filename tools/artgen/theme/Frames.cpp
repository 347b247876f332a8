/*
 * Paints the frames and grounds that other things are laid on, one function per kind, listed by
 * name in FRAME_KINDS. Much of the relief comes from strokes on the same or a slightly smaller box
 * with falling width or alpha, so the order of the calls makes the look. Several kinds darken the
 * recipe's colour, against which their light captions stand out. card and bubble also leave
 * measures in canvas.marks.
 */
#include <algorithm>

#include "artgen/theme/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr Colour BRONZE = rgb(0x8a6838);

/// A key-fret bracket with a curl, for the top left corner.
void cornerOrnament(Canvas& canvas) {
    const Paint gold = Paint::linear({0, 0}, {30, 30}, {{0, GOLD.light(0.75)}, {0.5, GOLD}, {1, GOLD.dark(0.25)}});
    canvas.path("M9 34 9 20 20 20 20 9 34 9M14 27 14 14 27 14").stroke(INK, 3.6).stroke(gold, 1.5);
    canvas.path("M1 1 30 1Q36 1 44 4Q34 8 26 6L14 6Q14 14 6 14L6 26Q8 34 4 44Q1 36 1 30Z").stroke(INK, 2).fill(gold);
    canvas.circle({7, 7}, 3).stroke(INK, 1.5).fill(Paint::radial({6, 6}, 4, {{0, rgb(0xffb090)}, {1, rgb(0xb01c18)}}));
}

void window(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colour ? recipe.colour->dark(0.72) : LACQUER;
    // Little of this ink stays visible: the gilt stroke below spans 2 to 6 pixels from the edge,
    // which leaves one pixel outside it.
    canvas.rect(box.inset(1), 5).fill(INK);
    canvas.rect(box.inset(4), 3)
        .fill(Paint::down(box, {{0, base.mix(rgb(0x70301c), 0.42)}, {0.3, base}, {0.7, base}, {1, base.dark(0.3)}}));
    // Five strokes, each one pixel further in and 0.06 fainter, make a shadow that fades from 0.3
    // to 0.06 towards the middle.
    for (int step = 0; step < 5; ++step)
        canvas.rect(box.inset(6 + step), 2).stroke(BLACK.alpha(0.3 - step * 0.06), 1.2);
    canvas.rect(box.inset(4), 3).stroke(GOLD.dark(0.45), 4).stroke(GOLD.dark(0.1), 2);
    canvas.rect(box.inset(3.5), 3).stroke(GOLD.light(0.5).alpha(0.7), 0.8);
    canvas.rect(box.inset(9.5), 1).stroke(BRONZE.alpha(0.55), 1);
    // The bracket reaches 44 units, so this holds it to a third of the side: full size from side
    // 138 on, half size at 69.
    const double scale = std::min(1.0, box.side() / 3 / 46);
    for (int corner = 0; corner < 4; ++corner) {
        // u and v pick the corner, and a negative scale mirrors the top left bracket into it:
        // corner 1 has u = 1 and v = 0, so it is flipped sideways but not upside down.
        const double u = corner % 2, v = corner < 2 ? 0 : 1;
        const Canvas::Scope scope(canvas, box.at(u, v), 0, {(1 - 2 * u) * scale, (1 - 2 * v) * scale});
        cornerOrnament(canvas);
    }
    caption(canvas, box.inset(16), recipe, GOLD, 26);
}

void panel(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colour ? recipe.colour->dark(0.8) : LACQUER.dark(0.48);
    // Solid: a box that pops up over a page is drawn on a panel, and the page's text must not show through it.
    canvas.rect(box.inset(1), 5).fill(base);
    for (int step = 0; step < 4; ++step) canvas.rect(box.inset(2 + step), 4).stroke(BLACK.alpha(0.32 - step * 0.08), 1);
    // Lighter below than above, so the panel looks sunk; card darkens its edge downwards and looks
    // raised.
    canvas.rect(box.inset(0.5), 5).stroke(Paint::down(box, {{0, BRONZE.dark(0.45)}, {1, BRONZE.dark(0.15)}}), 1);
    caption(canvas, box.inset(6), recipe, CREAM, 22);
}

void card(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colour ? recipe.colour->dark(0.55) : rgb(0x40302a);
    const Colour edge = recipe.colour ? recipe.colour->light(0.2) : BRONZE.dark(0.15);
    canvas.rect(box.inset(1), 5)
        .stroke(INK.alpha(0.8), 2)
        .fill(Paint::down(box, {{0, base.light(0.07)}, {1, base.dark(0.3)}}));
    canvas.rect(box.inset(1.5), 4).stroke(Paint::down(box, {{0, edge}, {1, edge.dark(0.4)}}), 1);
    caption(canvas, box.inset(6), recipe, CREAM, 22);
    canvas.marks.faceFrame = 2;  // an outline and a fine edge
}

void tip(Canvas& canvas, Box box, const Recipe& recipe) {
    canvas.chamfer(box.inset(1), 5).fill(recipe.colourOr(LACQUER).dark(0.62).alpha(0.93)).stroke(INK, 2);
    canvas.chamfer(box.inset(1.5), 5).stroke(GOLD.dark(0.28), 1.2);
    canvas.chamfer(box.inset(4.5), 3.5).stroke(BRONZE.alpha(0.3), 1);
    caption(canvas, box.inset(8), recipe, CREAM, 22);
}

void plate(Canvas& canvas, Box box, const Recipe& recipe) {
    canvas.rect(box, recipe.number("radius", 5)).fill(recipe.colourOr(BLACK.alpha(0.55)));
    caption(canvas, box.inset(3), recipe, CREAM, 22);
}

Paint fadingEnds(Box box, Colour colour) {
    // Solid between 28 and 72 percent of the width. The ends are the same colour with alpha 0, so
    // the fade keeps its hue.
    return Paint::across(box, {{0, colour.alpha(0)}, {0.28, colour}, {0.72, colour}, {1, colour.alpha(0)}});
}

void strip(Canvas& canvas, Box box, const Recipe& recipe) {
    canvas.rect(box).fill(fadingEnds(box, recipe.colourOr(INK).dark(0.4).alpha(0.85)));
    canvas.rect({box.x, box.y, box.w, 1})
        .rect({box.x, box.y + box.h - 1, box.w, 1})
        .fill(fadingEnds(box, GOLD.alpha(0.65)));
    caption(canvas, box.inset(box.w * 0.1, 3), recipe, GOLD, box.h * 0.62);
}

void bubble(Canvas& canvas, Box box, const Recipe& recipe) {
    constexpr double TAIL = 12;
    const std::string tail = recipe.option("tail", "down");
    Box body = box.inset(2);
    std::vector<Point> point;  // the tail's corners
    if (tail == "down") {
        const double reach = recipe.number("reach", TAIL);
        // The body gives up the tail's length, so the tip ends on the inset box: with a height of
        // 60 the body runs from 2 to 46 and the tip lies at 58.
        body.h -= reach;
        const Point root = body.at(0.2, 1);
        point = {root + Point{-8, -2}, root + Point{8, -2}, root + Point{-4, reach}};
    } else {
        // Any value other than "down" and "left" points right, and "reach" has no effect on a
        // sideways tail.
        const double side = tail == "left" ? -1 : 1;
        body.w -= TAIL;
        if (side < 0) body.x += TAIL;
        // The root lies 2 inside the body so that the two shapes overlap, and at most 20 below its
        // top.
        const Point root = body.at(side < 0 ? 0 : 1, 0) + Point{-2 * side, std::min(20.0, body.h / 2)};
        point = {root + Point{0, -8 * side}, root + Point{(TAIL + 1) * side, 0}, root + Point{0, 8 * side}};
    }
    // Body and tail form one path that is outlined first and filled last, so the fill hides the
    // lines where they meet.
    canvas.rect(body, 8)
        .polygon(point)
        .stroke(INK, 4)
        .stroke(GOLD.dark(0.1), 2.6)
        .fill(recipe.colourOr(LACQUER).dark(0.3));
    caption(canvas, body.inset(6), recipe, CREAM, 20);
    canvas.marks.tailTip = point[tail == "down" ? 2 : 1];
}

void selection(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour colour = recipe.colourOr(rgb(0xffd050));
    // The inset of 4 is half the widest stroke, so the glow just reaches the edge of the box.
    // Nothing is filled, which leaves the middle open.
    canvas.rect(box.inset(4), 5)
        .stroke(colour.alpha(0.16), 8)
        .stroke(colour.alpha(0.35), 5)
        .stroke(colour.light(0.55), 2);
}

void titlebar(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colourOr(rgb(0x8e2018));
    // The drawing is laid out 52 units high, and half is measured in those units: a box of 520 by
    // 52 has unit 1, half 260 and a band from -218 to 218.
    const double unit = box.h / 52, half = box.w / 2 / unit;
    {
        const Canvas::Scope scope(canvas, box.centre(), 0, {unit, unit});
        const Box band{-half + 42, -22, 2 * half - 84, 44};
        // The wings come first so that the band hides their roots: with half at 260 they start at
        // 208, 10 inside the band's end, and reach 258, just short of the edge.
        for (double side : {-1, 1}) {
            const Canvas::Scope wing(canvas, {side * (half - 52), 0}, 0, {side, 1});
            canvas.path("M0 -16C12 -26 28 -18 24 -7C34 -12 40 -4 50 0C40 4 34 12 24 7C28 18 12 26 0 16Z");
            canvas.stroke(INK, 3).fill(metal({0, -20, 50, 40}));
            canvas.path("M10 -11C18 -16 21 -7 15 -6M10 11C18 16 21 7 15 6M22 0 38 0").stroke(GOLD.dark(0.65), 1.4);
        }
        canvas.chamfer(band, 11).stroke(INK, 6).fill(Paint::down(band, {{0, base.light(0.08)}, {1, base.dark(0.62)}}));
        canvas.stroke(metal(band), 2.6);
        canvas.glow({0, -3}, band.w * 0.42, 18, base.mix(rgb(0xffa050), 0.6).alpha(0.3));
        canvas.chamfer(band.inset(4.5), 9).stroke(GOLD.alpha(0.3), 1);
    }
    // Outside the scope, so these measures have to be multiplied by unit.
    caption(canvas, box.inset(52 * unit, 7 * unit), recipe, GOLD, 28 * unit);
}

void divider(Canvas& canvas, Box box, const Recipe& recipe) {
    const bool upright = box.h > box.w;
    // An upright line is a level one turned by a quarter, so the code below treats the longer side
    // as its width.
    const Canvas::Scope scope(canvas, box.centre(), upright ? PI / 2 : 0);
    const double length = std::max(box.w, box.h);
    const Box light{-length / 2, -1, length, 1}, shade{-length / 2, 0, length, 1};
    canvas.rect(shade).fill(fadingEnds(shade, BLACK.alpha(0.6)));
    canvas.rect(light).fill(fadingEnds(light, recipe.colourOr(GOLD.dark(0.25))));
    if (box.side() >= 8) canvas.star({}, 2, box.side() / 2 - 1, box.side()).stroke(INK, 1.5).fill(GOLD);
}

void cell(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour base = recipe.colour ? recipe.colour->dark(0.6) : rgb(0x30241f);
    // A reach of 0.7 times the side is about the distance from a square's centre to its corner, so
    // the corners get the full dark.
    canvas.rect(box.inset(1), 6)
        .fill(Paint::radial(box.centre(), box.side() * 0.7, {{0, base}, {1, base.dark(0.7)}}))
        .stroke(INK, 2);
    canvas.rect(box.inset(2.5), 5).stroke(metal(box, BRONZE.dark(0.2)), 1.6);
    canvas.rect(box.inset(4.5), 3).stroke(BLACK.alpha(0.5), 1.5);
    if (const auto shape = recipe.option("shape"); !shape.empty())
        drawShape(canvas, box.inset(box.side() * 0.22), shape, base.light(0.08));
    caption(canvas, box.inset(8), recipe, BRONZE, 22);
}

/// Open in the middle: it may lie under or over the icon.
void quality(Canvas& canvas, Box box, const Recipe& recipe) {
    // A colour in the recipe beats the grade, which is 1 by default and loses any fraction.
    const Colour colour = recipe.colourOr(gradeColour(static_cast<int>(recipe.number("grade", 1))));
    for (int step = 0; step < 6; ++step)
        canvas.rect(box.inset(4.5 + step), 3).stroke(colour.alpha(0.55 - step * 0.09), 1.1);
    canvas.rect(box.inset(3), 5).stroke(INK, 4.5).stroke(metal(box, colour), 2.6);
    for (int corner = 0; corner < 4; ++corner) {
        const double u = corner % 2, v = corner < 2 ? 0 : 1;
        const Canvas::Scope scope(canvas, box.at(u, v), 0, {1 - 2 * u, 1 - 2 * v});
        canvas.path("M1.5 1.5 13 1.5 9 5 5 5 5 9 1.5 13Z").stroke(INK, 1.4).fill(colour.light(0.55));
    }
}

// Recipes go by the name, which may differ from the function's: "select" is selection and "line"
// is divider. "blank" is a kind like the others but draws nothing.
constexpr Kind FRAME_KINDS[] = {
    {"window", window},
    {"panel", panel},
    {"card", card},
    {"tip", tip},
    {"plate", plate},
    {"strip", strip},
    {"bubble", bubble},
    {"select", selection},
    {"titlebar", titlebar},
    {"line", divider},
    {"cell", cell},
    {"quality", quality},
    {"blank", [](Canvas&, Box, const Recipe&) {}},
};

}  // namespace

std::span<const Kind> frameKinds() {
    return FRAME_KINDS;
}

}  // namespace artgen
