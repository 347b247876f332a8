/*
 * Draws two kinds of faces, portraits and emoticons. portrait fits a sitter into the box, either
 * faded out at the waist or clipped into a frame; the sitter is a creature if the recipe names a
 * body, else a bust built from its Look. Sitters are drawn in units of their own, and the Scope
 * objects around them set place and scale, so the nesting and lifetime of those objects matter. An
 * emoticon is put together from path strings that a number picks from MOODS.
 */
#include <cmath>

#include "artgen/figures/Look.h"
#include "artgen/figures/Rig.h"
#include "artgen/theme/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

/// Round the head's centre, down to the waist at y = 76.
void bust(Canvas& canvas, const Look& look) {
    constexpr double YAW = 0.22;
    // The gradient is fixed to the bust, not to the piece, so the light falls from the upper left
    // across all the clothes alike. The fill covers the inner half of the outline.
    const auto piece = [&](std::string_view path, Colour colour) {
        canvas.path(path).stroke(colour.dark(0.8), 1.8);
        canvas.fill(
            Paint::linear({-20, 20}, {14, 80}, {{0, colour.light(0.25)}, {0.4, colour}, {1, colour.dark(0.45)}}));
    };
    // The order is back to front: mane and cape lie behind the body, and the head goes over the
    // collar.
    drawMane(canvas, look, YAW);
    if (look.cape) piece("M-14 22 -30 14 -27 32Q-42 52 -42 78L42 78Q42 52 27 32L30 14 14 22Z", look.cloth.dark(0.45));
    {
        // A female look narrows the body by 12 percent, which brings a hem at 37 to 32.6. The
        // scope closes before drawHead, so the head keeps its width.
        const Canvas::Scope build(canvas, {}, 0, {look.female ? 0.88 : 1, 1});
        piece("M-8 24Q-28 28 -31 40L-37 78 37 78 31 40Q28 28 8 24Z", look.cloth);
        canvas.path("M-21 46 -19 78M21 46 19 78").stroke(look.cloth.dark(0.55), 1.2);
        piece("M-6 14 -7 26 0 38 7 26 6 14Z", look.skin.dark(0.1));
        piece("M-7 22 -12 26 3 48 7 43Z", look.trim);
        piece("M7 22 12 26 -12 64 -17 62Z", look.trim);
        piece("M-19 64 19 64 19 73 -19 73Z", look.trim.dark(0.3));
        // One shoulder is described and a horizontal scale of -1 mirrors it. The lower plate comes
        // first because the upper one overlaps it.
        for (double side : {-1, 1}) {
            const Canvas::Scope shoulder(canvas, {}, 0, {side, 1});
            if (look.armour) piece("M20 40Q34 36 39 52Q28 55 20 48Z", look.trim.dark(0.2));
            if (look.armour) piece("M15 28Q30 22 41 30Q37 34 39 43Q22 46 15 28Z", look.trim);
        }
    }
    drawHead(canvas, look, YAW);
}

/// A creature, shown whole about the origin in the room of a head and shoulders.
void creature(Canvas& canvas, const Recipe& recipe) {
    const FigureKind* kind = findFigureKind(recipe.option("body"));
    if (!kind) throw std::runtime_error("no such body: " + recipe.option("body"));
    const Canvas::Scope scope(canvas, {-4, 30});
    drawFigure(canvas, *kind, recipe, {.yaw = 0.45}, 62);
}

void portrait(Canvas& canvas, Box box, const Recipe& recipe) {
    const Look look = lookOf(recipe);
    // Without a form the box decides: 100 by 120 is a bust, as 120 exceeds 110, while 100 by 105
    // is round. Any other form gets the frame with corners of radius 5.
    const std::string form = recipe.option("form", box.h > box.w * 1.1 ? "bust" : "round");
    const auto sitter = [&] { recipe.options.contains("body") ? creature(canvas, recipe) : bust(canvas, look); };
    if (form == "bust") {
        // Fits 88 by 120 units into the box. At 176 by 180 the scale is 1.5 and the origin lies
        // 114 above the bottom, which puts the waist at y = 76 on the lower edge; the hem at 78
        // falls outside.
        const double scale = std::min(box.w / 88, box.h / 120);
        const Canvas::Scope scope(canvas, box.at(0.5, 1) - Point{0, 76 * scale}, 0, {scale, scale});
        sitter();
        // Must run inside the scope, since 62 and 76 are in the bust's units.
        canvas.fade(Paint::linear({0, 62}, {0, 76}, {{0, BLACK}, {1, BLACK.alpha(0)}}));
        return;
    }
    const Box frame = box.inset(2);
    const double radius = form == "round" ? box.side() : 5, scale = box.side() / 70;
    {
        // Ends before the rim is drawn, because the clip would cut off the outer half of its
        // strokes.
        const Canvas::Scope scope(canvas);
        canvas.rect(frame, radius)
            .fill(
                Paint::radial(box.centre(), box.side() * 0.6, {{0, look.cloth.light(0.35)}, {1, look.cloth.dark(0.7)}}))
            .clip();
        const Canvas::Scope placed(canvas, box.at(0.5, 0.48), 0, {scale, scale});
        sitter();
    }
    canvas.rect(frame, radius).stroke(INK, 3.6).stroke(metal(frame), 2);
}

/// Paths in a square of 100 units.
struct Mood {
    std::string_view eyes, mouth, extra = {};
    Colour extraColour = rgb(0x50b0f0);
};

constexpr auto OPEN = "E36 44 2 4E64 44 2 4", HAPPY = "M27 46Q35 35 43 46M57 46Q65 35 73 46";
constexpr auto SHUT = "M27 44Q35 50 43 44M57 44Q65 50 73 44", CROSS = "M28 38 42 46 28 50M72 38 58 46 72 50";
constexpr auto ANGRY = "M26 32 44 42M74 32 56 42E36 48 2 2E64 48 2 2",
               SAD = "M26 40 42 32M74 40 58 32E36 48 2 3E64 48 2 3";
constexpr auto SLY = "M26 42 44 42M56 42 74 42E40 46 2 2E70 46 2 2", WIDE = "E35 43 8 8E65 43 8 8";
constexpr auto SMILE = "M32 64Q50 80 68 64", FROWN = "M34 74Q50 60 66 74", FLAT = "M38 70 62 70",
               SMIRK = "M36 70Q56 76 70 60";
constexpr auto GRIN = "M28 60 72 60Q66 82 50 82Q34 82 28 60Z", ROUND = "E50 72 6 8",
               WAVY = "M32 72 41 66 50 73 59 66 68 72";
constexpr auto TEARS = "M28 52 38 52 38 86 28 80ZM62 52 72 52 72 80 62 86Z", SWEAT = "M84 12Q98 38 84 40Q70 38 84 12Z";
constexpr auto BLUSH = "E23 60 9 6E77 60 9 6", HEART = "M80 92C50 72 66 54 80 68C94 54 110 72 80 92Z";
constexpr auto FIST = "E80 78 14 14", THUMB_UP = "M66 70 76 70 78 50 87 52 86 68 97 70 94 94 66 94Z";
constexpr auto THUMB_DOWN = "M66 78 76 78 78 98 87 96 86 80 97 78 94 56 66 56Z", HANDS = "E42 86 11 11E58 86 11 11";
constexpr Colour ROSE = rgb(0xf05870), HAND = rgb(0xffd890);

/// In the order of the chat's picker.
constexpr Mood MOODS[] = {
    {SLY, GRIN},
    {OPEN, SMILE},
    {SAD, WAVY},
    {WIDE, GRIN, HEART, ROSE},
    {FLAT, SMIRK, "M16 34 84 34 80 54 56 54 50 42 44 54 20 54Z", INK},
    {SHUT, FROWN},
    {SHUT, FROWN, TEARS},
    {OPEN, ROUND, "M45 58 55 58 56 96 44 96Z", HAND},
    {HAPPY, GRIN},
    {ANGRY, FLAT, "M14 20 86 20 91 31 9 31Z", ROSE},
    {WIDE, FROWN, BLUSH, ROSE},
    {SAD, FROWN, BLUSH, ROSE},
    {CROSS, WAVY},
    {CROSS, FROWN, SWEAT, INK},
    {SHUT, FLAT, SWEAT},
    {WIDE, ROUND, SWEAT},
    {HAPPY, SMILE, BLUSH, ROSE},
    {HAPPY, SMILE, HANDS, HAND},
    {OPEN, FLAT, "M72 14Q84 -2 96 12Q98 22 88 28L88 34 81 34 81 24Q92 14 84 11L78 18ZE84 42 4 4", ROSE},
    {CROSS, ROUND, "M42 72 58 72 64 98 36 98Z", rgb(0x80c040)},
    {SHUT, SMILE, BLUSH, ROSE},
    {WIDE, FLAT},
    {SLY, FROWN, THUMB_DOWN, HAND},
    {CROSS, ROUND, "M52 4 78 2 80 9 98 9 98 15 80 15 78 22 52 20Z", rgb(0x909098)},
    {SLY, FLAT, "M52 56 60 54 74 92 58 94Z", HAND},
    {CROSS, GRIN, SWEAT},
    {ANGRY, FROWN, BLUSH, rgb(0xe02010)},
    {ANGRY, SMIRK},
    {SHUT, ROUND, HEART, ROSE},
    {HAPPY, SMIRK, "E50 76 17 12", HAND},
    {SAD, FROWN},
    {SAD, WAVY, HEART, rgb(0x807888)},
    {HAPPY, GRIN, FIST, HAND},
    {OPEN, GRIN, THUMB_UP, HAND},
    {SAD, FLAT, THUMB_DOWN, HAND},
    {ANGRY, SMILE, HANDS, HAND},
};

void emoticon(Canvas& canvas, Box box, const Recipe& recipe) {
    // Moods count from 1 in the order of the table and wrap: with 36 entries, 37 shows the first
    // again. Anything below 1 becomes 1, and a fraction is cut off.
    const Mood& mood = MOODS[static_cast<size_t>(std::max(recipe.number("mood", 1), 1.0) - 1) % std::size(MOODS)];
    // Frames 0 to 3 give a sway of 0, 1, 0 and -1, then it repeats; the tilt is a tenth of that in
    // radians.
    const double scale = box.side() / 104, sway = std::sin(recipe.number("frame", 0) * PI / 2);
    const Canvas::Scope placed(canvas, box.centre(), sway * 0.1, {scale, scale});
    // The outer scope turns and scales about the middle of the face; this inner shift lets the
    // paths count from 0 to 100.
    const Canvas::Scope square(canvas, {-50, -50});
    const Colour line = rgb(0x5c2c0c);
    canvas.circle({50, 50}, 44)
        .stroke(line, 6)
        .fill(Paint::radial({42, 32}, 66, {{0, rgb(0xfff4a0)}, {0.6, rgb(0xffcc30)}, {1, rgb(0xe88c18)}}));
    canvas.path(mood.eyes).path(mood.mouth).stroke(line, 5);
    // This compares the text of the path. The white goes over the inner half of the mouth's line.
    if (mood.mouth == GRIN) canvas.path(GRIN).fill(WHITE);
    if (!mood.extra.empty()) canvas.path(mood.extra).stroke(mood.extraColour.dark(0.5), 3).fill(mood.extraColour);
}

constexpr Kind FACE_KINDS[] = {{"portrait", portrait}, {"emoticon", emoticon}};

}  // namespace

std::span<const Kind> faceKinds() {
    return FACE_KINDS;
}

}  // namespace artgen
