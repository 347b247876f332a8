/*
 * Paints background pictures: mountain landscapes with or without a frame, a pedestal, and glows,
 * rays and edge fades. landscape() does the work for scenery() and banner(): it builds mountains
 * from ridge() and stands pagoda() and pine() on them, from back to front so that nearer things
 * cover farther ones. One Dice, seeded from the recipe, is handed through all of it, so an added
 * or removed draw shifts the random choices that follow. Where a picture has a caption, it goes on
 * last.
 */
#include <cmath>

#include "artgen/canvas/Dice.h"
#include "artgen/theme/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr Colour EMBER = rgb(0xffa858);

/// The skyline of a mountain range, by repeated halving.
std::vector<Point> ridge(Box box, double level, double roughness, Dice& dice) {
    std::vector<Point> line;
    // Peaks are spaced by the height, not the width, so a wider box gets more mountains rather
    // than stretched ones.
    const double step = box.h * 0.24;
    // Starting at -1 puts the first point left of the box, so the range does not begin inside the
    // picture.
    for (int i = -1; i * step < box.w + step; ++i) {
        // Odd points are peaks and even ones dips, -1 counting as odd. A positive rise is
        // subtracted below, since y grows downwards.
        const double rise = i % 2 ? dice.between(0.35, 1) : dice.between(-0.2, 0.25);
        // A sideways shift of at most 0.3 steps leaves neighbours at least 0.4 steps apart, so the
        // line never doubles back.
        line.push_back({box.x + (i + dice.between(-0.3, 0.3)) * step, box.y + box.h * (level - roughness * rise)});
    }
    // Each pass puts a shifted midpoint into every gap, turning n points into 2n - 1, with about
    // half the shift of the pass before. A box of 200 by 100 starts with 11 points and goes to 21,
    // then 41, which passes 200 / 6 and ends the loop.
    for (double jitter = box.h * roughness * 0.2; line.size() < box.w / 6; jitter *= 0.52) {
        std::vector<Point> finer{line[0]};
        for (size_t i = 1; i < line.size(); ++i) {
            finer.push_back((line[i - 1] + line[i]) * 0.5 + Point{0, dice.between(-jitter, jitter)});
            finer.push_back(line[i]);
        }
        line = std::move(finer);
    }
    return line;
}

// Drawn in units of a hundredth of `height`, with the origin at the foot. The walls reach 14 units
// below it, so that the slope painted afterwards hides their base.
void pagoda(Canvas& canvas, Point foot, double height, Colour colour) {
    const Canvas::Scope scope(canvas, foot, 0, {height / 100, height / 100});
    for (int storey = 0; storey < 5; ++storey) {
        const double scale = 1 - storey * 0.13;
        // Storeys narrow by 0.13 but keep their height. They are 17 units apart with walls 25
        // high, so they overlap and leave no gap.
        const Canvas::Scope level(canvas, {0, -storey * 17.0}, 0, {scale, 1});
        canvas.path("M-14 14 -14 -11Q-24 -10 -29 -16Q-14 -15 -9 -22L9 -22Q14 -15 29 -16Q24 -10 14 -11L14 14Z")
            .fill(colour);
        canvas.rect({-3, -10, 6, 5}).fill(EMBER);
    }
    canvas.path("M-2 -88 0 -106 2 -88Z").fill(colour);
}

void pine(Canvas& canvas, Point foot, double height, Colour colour) {
    const Canvas::Scope scope(canvas, foot, 0, {height / 100, height / 100});
    canvas
        .path(
            "M0 -100 10 -72 5 -73 18 -44 10 -46 26 -12 3 -16 3 10 -3 10 -3 -16 -26 -12 -10 -46 -18 -44 -5 -73 -10 -72Z")
        .fill(colour);
}

/// `moonAcross`, a share of the width, or right of the middle at random when it is below 0.
void landscape(Canvas& canvas, Box box, Colour mood, uint64_t seed, double moonAcross = -1) {
    Dice dice(seed);
    const Colour haze = mood.mix(EMBER, 0.5).light(0.3);
    canvas.rect(box).fill(Paint::down(box, {{0, mood.dark(0.78)}, {0.3, mood.dark(0.42)}, {0.62, haze}}));
    for (int i = 0; i < box.w / 14; ++i) {
        canvas.circle(box.at(dice.between(0, 1), dice.between(0, 0.35)), dice.between(0.4, 1.2))
            .fill(WHITE.alpha(dice.between(0.15, 0.7)));
    }
    // Right of the middle, where the titles of full-screen pictures stand; a recipe moves it from a text of its panel.
    const double across = dice.between(0.78, 0.88);
    const Point moon = box.at(moonAcross < 0 ? across : moonAcross, 0.24);
    canvas.glow(moon, box.h * 0.34, box.h * 0.34, haze.alpha(0.5));
    canvas.circle(moon, box.side() * 0.085).fill(CREAM.alpha(0.95));

    constexpr int RANGES = 5;
    for (int range = 0; range < RANGES; ++range) {
        // `near` runs from 0 for the farthest range to 1 for the nearest. Nearer ranges stand
        // lower and are smoother: level goes from 0.56 to 0.94, roughness from 0.27 to 0.12.
        const double near = range / (RANGES - 1.0), level = 0.56 + near * 0.38, roughness = 0.27 - near * 0.15;
        const Colour rock = haze.mix(mood.dark(0.35), 0.55 + near * 0.45).dark(near * 0.82);
        auto line = ridge(box, level, roughness, dice);
        // Looks up a point of the skyline by its share of the way along. It sees `line` by
        // reference, so it must be used before the two bottom corners are added below.
        const auto spot = [&](double along) {
            return line[static_cast<size_t>(along * static_cast<double>(line.size() - 1))];
        };
        // Buildings and trees are painted before their own range, whose fill then covers their
        // feet.
        if (range == RANGES - 2) pagoda(canvas, spot(dice.between(0.22, 0.3)), box.h * 0.24, rock);
        // The number of trees follows the box's proportions: 28 on each of the two nearest ranges
        // for a box of 200 by 100.
        for (int i = 0; range >= RANGES - 2 && i < 14 * box.w / box.h; ++i) {
            pine(canvas, spot(dice.between(0, 1)), box.h * dice.between(0.04, 0.13) * near * near, rock);
        }
        line.push_back({line.back().x, box.y + box.h});
        line.push_back({line.front().x, box.y + box.h});
        // The foot of a far range fades into the haze, by 0.6 for the farthest; the nearest stays
        // solid rock.
        canvas.polygon(line).fill(Paint::linear(box.at(0, level - roughness * 0.6), box.at(0, level + 0.14),
                                                {{0, rock}, {1, rock.mix(haze, 0.6 * (1 - near))}}));
    }
    for (int i = 0; i < box.w / 30; ++i) {
        const double radius = dice.between(2, 6);
        canvas.glow(box.at(dice.between(0, 1), dice.between(0.45, 1)), radius, radius,
                    EMBER.alpha(dice.between(0.4, 1)));
    }
}

void scenery(Canvas& canvas, Box box, const Recipe& recipe) {
    landscape(canvas, box, recipe.colourOr(rgb(0x4468a8)), recipe.seed(), recipe.number("moon", -1));
    caption(canvas, box.inset(box.w * 0.12, box.h * 0.2), recipe, GOLD, box.side() * 0.2);
}

void banner(Canvas& canvas, Box box, const Recipe& recipe) {
    {
        // The clip lasts as long as this block. The border is drawn after it, or its outer part
        // would be cut off.
        const Canvas::Scope scope(canvas);
        canvas.rect(box.inset(1), 5).clip();
        landscape(canvas, box, recipe.colourOr(rgb(0xb83828)), recipe.seed(), recipe.number("moon", -1));
        if (!recipe.caption.empty()) canvas.glow(box.centre(), box.w * 0.45, box.h * 0.5, INK.alpha(0.6));
    }
    canvas.rect(box.inset(1.5), 5).stroke(INK, 3).stroke(metal(box, GOLD.dark(0.15)), 1.5);
    caption(canvas, box.inset(box.w * 0.08, box.h * 0.12), recipe, rgb(0xffd060), std::min(box.side() * 0.42, 56.0));
}

void pedestal(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour light = recipe.colourOr(GOLD), stone = rgb(0x54423c);
    const double rx = box.w * 0.47, ry = box.h * 0.3;
    const Point top = box.at(0.5, 0.38), foot = box.at(0.5, 0.62);
    // Side wall and bottom ellipse form one path, stroked first and filled after, so the fill
    // hides the lines where they cross. The top ellipse then covers the wall's upper edge.
    canvas.ellipse(foot, rx, ry).rect({top.x - rx, top.y, 2 * rx, foot.y - top.y}).stroke(INK, 3);
    canvas.fill(Paint::across(box, {{0, stone.dark(0.7)}, {0.4, stone.dark(0.1)}, {1, stone.dark(0.75)}}));
    canvas.ellipse(top, rx, ry).fill(stone).stroke(metal(box), 2.5);
    canvas.glow(top, rx * 0.9, ry * 0.9, light.alpha(0.7));
    canvas.ellipse(top, rx * 0.74, ry * 0.72)
        .ellipse(top, rx * 0.5, ry * 0.48)
        .stroke(light.light(0.5).alpha(0.6), 1.2);
}

void glow(Canvas& canvas, Box box, const Recipe& recipe) {
    const Colour colour = recipe.colourOr(GOLD);
    canvas.glow(box.centre(), box.w / 2, box.h / 2, colour);
    canvas.glow(box.centre(), box.w / 5, box.h / 5, colour.light(0.8));
    caption(canvas, box.inset(box.side() * 0.15), recipe, GOLD, box.side() * 0.4);
}

void vignette(Canvas& canvas, Box box, const Recipe& recipe) {
    // The clear end keeps the edge's own hue, so the fade does not pass through another colour.
    const Colour edge = recipe.colourOr(GOLD).alpha(0.75), clear = edge.alpha(0);
    // The depth is turned into a share of each side, so all four fades are equally deep: a box of
    // 200 by 100 gives 16, which is 0.08 across and 0.16 down.
    const double depth = box.side() * 0.16, x = depth / box.w, y = depth / box.h;
    canvas.rect(box).fill(Paint::across(box, {{0, edge}, {x, clear}, {1 - x, clear}, {1, edge}}));
    canvas.rect(box).fill(Paint::down(box, {{0, edge}, {y, clear}, {1 - y, clear}, {1, edge}}));
}

void rays(Canvas& canvas, Box box, const Recipe& recipe) {
    sunburst(canvas, box.centre(), box.side() / 2, recipe.colourOr(GOLD));
    // glow() also writes the caption, so it has to come after the rays.
    glow(canvas, box.square().inset(box.side() * 0.15), recipe);
}

constexpr Kind SCENERY_KINDS[] = {{"scenery", scenery}, {"banner", banner}, {"pedestal", pedestal},
                                  {"glow", glow},       {"rays", rays},     {"vignette", vignette}};

}  // namespace

std::span<const Kind> sceneryKinds() {
    return SCENERY_KINDS;
}

}  // namespace artgen
