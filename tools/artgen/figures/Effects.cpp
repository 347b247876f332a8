/*
 * Draws animated light effects, a frame at a time, as functions of a moment `t`. The functions
 * keep no state between frames: movement comes from `t` and chance from the recipe's seed, so a
 * frame can be drawn alone or in any order. The origin is the effect's anchor, which makes box.y
 * negative and -box.y the height above the anchor. effectKindOf() picks a function by name and
 * falls back to a bobbing picture.
 */
#include "artgen/figures/Effects.h"

#include <algorithm>
#include <cmath>

#include "artgen/Pictures.h"
#include "artgen/canvas/Dice.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

// Leaves 18% of the box below the anchor, the room that 1 - GROUND gives to glows and rings on the
// ground.
constexpr double GROUND = 0.82;

// One full swing as `t` goes from 0 to 1, so it ends where it began and loops smoothly.
double wave(double t) {
    return std::sin(t * 2 * PI);
}
/// From nothing to full and back, and never quite nothing in a frame.
double swell(double t) {
    // Starts near 0.25, peaks at 1 around t = 0.48 and ends near 0.13.
    return std::sin((t * 0.88 + 0.08) * PI);
}
double wrap(double t) {
    // Floor also brings negatives into range: -0.25 becomes 0.75, which the trail in chase()
    // needs.
    return t - std::floor(t);
}

// Strokes the current path three times, from wide and faint to thin and bright. Opacities are
// scaled by the colour's own alpha, so an effect that fades its colour fades the whole line.
void neon(Canvas& canvas, Colour colour, double width) {
    canvas.stroke(colour.alpha(colour.a * 0.22), width * 3)
        .stroke(colour.alpha(colour.a * 0.8), width * 1.4)
        .stroke(colour.light(0.75), width * 0.55);
}

/// Calls `draw` for each of some motes, with its own chance and its age from 0 to 1.
void motes(const Recipe& recipe, int count, double t, const auto& draw) {
    for (int i = 0; i < count; ++i) {
        // Seeding afresh gives a mote the same numbers in each frame, as long as `draw` asks for
        // them in the same order. A draw made conditional on age would make motes jump.
        Dice dice(recipe.seed() + i);
        // Ages are spread evenly: of 8 motes at t = 0.25, the last has 0.25 + 0.875, wrapped to
        // 0.125.
        draw(dice, wrap(t + static_cast<double>(i) / count));
    }
}

// A glowing ring with turning marks inside, flattened when ry is less than rx.
void circleOfRunes(Canvas& canvas, double rx, double ry, Colour colour, double t) {
    canvas.glow({}, rx, ry, colour.alpha(colour.a * 0.45));
    neon(canvas.ellipse({}, rx * 0.88, ry * 0.88), colour, std::clamp(rx * 0.04, 1.5, 3.0));
    {
        // Shapes the path in unit coordinates. The scope ends before the stroke below, which keeps
        // the line width out of the flattening.
        const Canvas::Scope flat(canvas, {}, 0, {rx, ry});
        // Four arcs turn by a quarter circle per loop, so each ends where the next one began. The
        // star below turns a sixth the other way, which closes likewise.
        for (int i = 0; i < 4; ++i) canvas.arc({}, 0.7, (i + t) * PI / 2, (i + t + 0.6) * PI / 2);
        if (rx > 55) canvas.star({}, 6, 0.6, 0.35, -t * PI / 3);
    }
    neon(canvas, colour, 1.3);
}

void halo(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    circleOfRunes(canvas, box.w / 2, box.h / 2, recipe.colourOr(GOLD), t);
}

void ripple(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    // The rings grow to 0.93 and 0.53 of the box while fading to an opacity of 0.15.
    for (double size : {0.25 + t * 0.68, 0.08 + t * 0.45}) {
        neon(canvas.ellipse({}, box.w / 2 * size, box.h / 2 * size), recipe.colourOr(GOLD).alpha(1 - t * 0.85), 2);
    }
}

/// Two lights that chase each other round the box's edge.
void chase(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(GOLD);
    const Box track = box.inset(6);
    const bool round = recipe.option("form") == "round";
    // Maps a share of the way round to a point on the track; it accepts values outside 0 to 1.
    const auto along = [&](double part) {
        if (round) return track.centre() + polar(part * 2 * PI, track.side() / 2);
        // A rectangle is walked as two mirrored halves. On a 60 by 40 track, part 0.4 is 80 along
        // a half of 100: 60 across the top, then 20 down. Part 0.9 is the same offset taken back
        // from the opposite corner.
        const double half = track.w + track.h, way = wrap(part * 2) * half;
        const Point offset = way < track.w ? Point{way, 0} : Point{track.w, way - track.w};
        return wrap(part) < 0.5 ? track.at(0, 0) + offset : track.at(1, 1) - offset;
    };
    canvas.rect(track, round ? track.side() : 4).stroke(colour.alpha(0.14), 6).stroke(colour.alpha(0.4), 1.5);
    constexpr int TRAIL = 14;
    // Each light covers half the track per loop and ends where the other started.
    for (double head : {t / 2, t / 2 + 0.5}) {
        // Short pieces behind the head fade from 0.9 to about 0.06.
        for (int i = 0; i < TRAIL; ++i)
            canvas.line({along(head - i * 0.014), along(head - (i + 1) * 0.014)})
                .stroke(colour.light(0.4).alpha(0.9 - 0.9 * i / TRAIL), 2.6);
        sparkle(canvas, along(head), 7, colour);
    }
    // What the lights go round, when it is a word to tap such as 解锁.
    caption(canvas, track.inset(track.w * 0.12, track.h * 0.18), recipe, colour.light(0.3), 34);
}

void twinkle(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const double size = std::clamp(box.side() * 0.14, 6.0, 16.0);
    motes(recipe, 8, t, [&](Dice& dice, double age) {
        // The inset keeps the sparkles' centres one full size away from the box's edge.
        sparkle(canvas, box.inset(size).at(dice.between(0, 1), dice.between(0, 1)), size * swell(age),
                recipe.colourOr(GOLD));
    });
}

void shine(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    sunburst(canvas, {}, box.side() / 2, recipe.colourOr(GOLD).alpha(0.7), t * PI / 4);
    canvas.glow({}, box.side() / 3, box.side() / 3, recipe.colourOr(GOLD).alpha(0.6));
}

void burst(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(GOLD).alpha(1 - t * t);
    // The square root makes the burst shoot out fast and then slow down.
    const double radius = box.side() * 0.46, reach = std::sqrt(t * 0.9 + 0.1) * radius;
    canvas.glow({}, radius * swell(t), radius * swell(t), colour.light(0.3).alpha(1 - t));
    // With a time of 0 the ages stand still and serve as evenly spaced angles.
    motes(recipe, 18, 0, [&](Dice& dice, double place) {
        const double far = reach * dice.between(0.6, 1);
        // The added drop grows with the square of time, like falling sparks.
        const Point tip = polar(place * 2 * PI, far) + Point{0, t * t * radius * 0.08};
        canvas.line({tip * (0.45 + t * 0.45), tip}).stroke(colour.light(0.3), 2);
        sparkle(canvas, tip, 3 + radius * 0.06, colour);
    });
    // Restores full opacity, so the words stay readable while the sparks fade.
    caption(canvas, Box::around({0, -t * radius * 0.2}, box.w * 0.9, box.h * 0.3), recipe, colour.alpha(1), 44);
}

void column(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(GOLD);
    const double rx = box.w * 0.46;
    circleOfRunes(canvas, rx, std::min(rx * 0.42, box.h * (1 - GROUND)), colour, t);
    // The nested beams overlap, so the middle is brightest.
    for (double width : {0.8, 0.55, 0.25}) {
        const Box beam{-rx * width, box.y, 2 * rx * width, -box.y};
        canvas.rect(beam).fill(Paint::down(
            beam, {{0, colour.alpha(0)}, {0.85, colour.light(0.3).alpha(0.2 + wave(t) * 0.05)}, {1, colour.alpha(0)}}));
    }
    motes(recipe, 12, t, [&](Dice& dice, double age) {
        // box.y is negative, so motes climb as they age.
        sparkle(canvas, {dice.between(-rx, rx) * 0.8, box.y * age * 0.9}, 9 * swell(age), colour);
    });
    caption(canvas, Box::around({0, box.y * (0.6 + t * 0.2)}, box.w, box.h * 0.2), recipe, colour, 40);
}

void blaze(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(rgb(0xff6018));
    canvas.glow({}, box.w / 2, box.h * (1 - GROUND), colour.alpha(0.7));
    motes(recipe, 18, t, [&](Dice& dice, double age) {
        // A flame starts at about 0.72 of full swell and shrinks to about 0.13 as it rises.
        const double size = box.side() * 0.2 * swell(age * 0.8 + 0.2) * dice.between(0.7, 1.1);
        const Canvas::Scope scope(canvas, {dice.between(-0.32, 0.32) * box.w * (1 - age * 0.6), box.y * age * 0.75},
                                  dice.between(-0.2, 0.2), {size, size});
        canvas.path("M0 -1.9Q0.2 -1 0.7 -0.3C1.1 0.9 -1.1 0.9 -0.7 -0.3Q-0.4 -0.9 0 -1.9Z");
        // Gradient and path share the scope's unit scale, so the hot core grows and shrinks with
        // the flame.
        canvas.fill(Paint::radial({0, 0.1}, 1.6,
                                  {{0, colour.mix(rgb(0xffe860), 0.7).light(0.4)},
                                   {0.45, colour.alpha(0.8)},
                                   {1, colour.dark(0.2).alpha(0.1)}}));
    });
}

void slash(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(rgb(0xffb050)).alpha(1 - t * t);
    const Point centre{0, box.y * 0.42};
    const double size = box.side() * (0.3 + 0.16 * std::sqrt(t));
    for (double turn : {-0.7, 0.75}) {
        // The second cut waits until t = 0.2, then crosses the first.
        if (turn > 0 && t < 0.2) continue;
        const Canvas::Scope scope(canvas, centre, turn, {size / 50, size / 50});
        canvas.path("M-52 8Q0 -30 52 8Q0 -12 -52 8Z").stroke(colour.alpha(colour.a * 0.45), 7).fill(colour.light(0.8));
    }
    sparkle(canvas, centre, size * 0.6 * swell(t), colour);
}

void lightning(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    // Stays at full strength until about t = 0.44, then falls to 0.1.
    const Colour colour = recipe.colourOr(rgb(0x80a0ff)).alpha(std::min(1.0, 1.7 - t * 1.6));
    // Each hundredth of `t` seeds a new bolt, so it flickers between frames, yet the same moment
    // gives the same picture.
    Dice dice(recipe.seed() + static_cast<uint64_t>(t * 100));
    for (double width : {1.5, 5.0}) {
        std::vector<Point> bolt;
        // The sideways range opens over the first three steps, so both bolts leave from one point
        // at the anchor; the thin one strays further.
        for (int i = 0; i < 9; ++i)
            bolt.push_back({dice.between(-0.45, 0.45) * box.w * std::min(i, 3) / (3 + width), box.y * i / 8.4});
        neon(canvas.line(bolt), colour, width * (1.2 - t));
    }
    canvas.glow({}, box.w / 2, box.h * (1 - GROUND) * 0.7, colour);
    sparkle(canvas, {0, -6}, box.w * 0.3 * swell(t), colour);
}

void shards(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    // Holds 0.9 until about t = 0.65, then fades to nothing.
    const Colour colour = recipe.colourOr(rgb(0x70d0ff)).alpha(std::min(0.9, 2.6 - t * 2.6));
    canvas.glow({}, box.w / 2, box.h * (1 - GROUND), colour);
    // The central shard comes last and stands in front of the leaning ones.
    for (double side : {-1.0, 1.0, -0.5, 0.55, 0.0}) {
        // Shards shoot up from 0.3 to full height by t = 0.28; the outermost reach 0.55 of the
        // middle one.
        const double height = -box.y * (1 - std::abs(side) * 0.45) * std::min(1.0, 0.3 + t * 2.5) * 0.95;
        const Canvas::Scope scope(canvas, {side * box.w * 0.16, 6}, side * 0.5, {box.w / 100, height / 100});
        canvas.path("M0 -100 11 -55 7 0 -7 0 -11 -60Z")
            .fill(Paint::linear({-11, 0}, {11, 0},
                                {{0, colour}, {0.5, colour.light(0.9)}, {0.52, colour.dark(0.1)}, {1, colour}}));
    }
}

void fumes(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(rgb(0x70c830));
    motes(recipe, 12, t, [&](Dice& dice, double age) {
        const Point at{dice.between(-0.26, 0.26) * box.w, box.y * (0.08 + age * 0.65)};
        // A random darkening per mote keeps the puffs from merging into one flat cloud.
        canvas.glow(at, box.w * 0.24, box.w * 0.2, colour.dark(dice.between(0, 0.4)).alpha(swell(age) * 0.8));
        canvas.circle(at + Point{8, -10}, dice.between(2, 6)).stroke(colour.light(0.6).alpha(swell(age)), 1.2);
    });
}

void dome(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(GOLD);
    const Canvas::Scope scope(canvas, box.centre(), 0, {box.w / 100, box.h / 100});
    // Almost clear in the middle and bright at the rim, so what stands inside stays visible.
    canvas.circle({}, 48).fill(Paint::radial(
        {}, 48,
        {{0.55, colour.alpha(0.03)}, {0.93, colour.alpha(0.42 + wave(t) * 0.1)}, {1, colour.light(0.7).alpha(0.8)}}));
    canvas.arc({}, 40, -2.6, -1.9).stroke(WHITE.alpha(0.55), 2.5);
    // Runs one flattened orbit per loop.
    sparkle(canvas, {std::cos(t * 2 * PI) * 43, wave(t) * 14}, 7, colour);
}

/// Flies upwards.
void comet(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(rgb(0xff7020));
    motes(recipe, 8, t, [&](Dice& dice, double age) {
        const double size = box.w * 0.42 * (1 - age * 0.7);
        // Older puffs lie further below the head, smaller and fainter. The kind's anchor of 0.25
        // leaves room for this tail.
        canvas.glow({dice.between(-3, 3), age * box.h * 0.66}, size, size * 1.3, colour.alpha(1 - age));
    });
    sparkle(canvas, {}, box.w * 0.4, colour);
}

void title(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    const Colour colour = recipe.colourOr(GOLD);
    const double wing = std::min(box.h * 0.7, box.w * 0.22);
    canvas.glow(box.centre(), box.w / 2, box.h * 0.42, colour.alpha(0.55 + wave(t) * 0.12));
    for (double side : {-1, 1}) {
        // A horizontal scale of -1 mirrors the right wing into the left one.
        const Canvas::Scope scope(canvas, box.centre(), 0, {side, 1});
        drawShape(canvas, {box.w / 2 - wing, -wing * (0.6 + wave(t) * 0.04), wing, wing}, "wing", colour);
    }
    // Takes slightly less than a wing off either side, so the words may just touch the wings.
    caption(canvas, box.inset(wing * 0.9, 0), recipe, colour.light(0.2), 34);
    twinkle(canvas, box.inset(0, box.h * 0.15), recipe, t);
}

void bobbing(Canvas& canvas, Box box, const Recipe& recipe, double t) {
    // Rounding moves the picture in whole steps.
    canvas.draw(drawPicture(recipe), {std::round(box.x), std::round(box.y + wave(t) * recipe.number("bob", 4))});
}

// The middle number is the anchor: effects standing on the ground use GROUND, while the comet's is
// high because its tail hangs below.
constexpr EffectKind EFFECT_KINDS[] = {
    {"halo", 0.5, halo},        {"ripple", 0.5, ripple},
    {"chase", 0.5, chase},      {"sparkle", 0.5, twinkle},
    {"shine", 0.5, shine},      {"burst", 0.5, burst},
    {"column", GROUND, column}, {"blaze", GROUND, blaze},
    {"slash", GROUND, slash},   {"lightning", GROUND, lightning},
    {"shards", GROUND, shards}, {"fumes", GROUND, fumes},
    {"dome", 0.86, dome},       {"comet", 0.25, comet},
    {"title", 0.8, title},
};
constexpr EffectKind PICTURE{"", 0.5, bobbing};

}  // namespace

const EffectKind& effectKindOf(std::string_view name) {
    // Names must match exactly; without a match the recipe is drawn as a picture.
    const EffectKind* kind = std::ranges::find(EFFECT_KINDS, name, &EffectKind::name);
    return kind == std::end(EFFECT_KINDS) ? PICTURE : *kind;
}

}  // namespace artgen
