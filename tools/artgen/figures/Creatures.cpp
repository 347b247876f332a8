/*
 * Draws animated creatures and props for a recipe and a pose. Creatures work out a few joints from
 * the pose, add limbs, balls and decals around them to a Rig, and finish with its paint(); props
 * such as the herb or the flag draw straight onto the canvas. The table at the end ties kind names
 * to these functions, and creatureKinds() hands it out. Joints are given as right, up and ahead,
 * while canvas coordinates grow downwards, so heights there are negative.
 */
#include <algorithm>
#include <cmath>

#include "artgen/figures/Kinds.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr Colour BONE = rgb(0xf0e4c4), GLARE = rgb(0xffd840);

/// How far a creature throws itself forwards.
double lungeOf(Pose pose) {
    // A cast throws the body half as far as an attack.
    return pose.of(Move::Attack) + pose.of(Move::Cast) * 0.5;
}

// Draws a pair of eyes about the joint `between`, `apart` to either side, as round eyes with
// upright pupils or, for the dead, as flat closed lines.
void eyes(Rig& rig, Joint between, double apart, double radius, Colour colour, Pose pose) {
    for (double side : {-1, 1}) {
        // The sides are tested one by one, so a turned head can show a single eye. The slight
        // negative limit keeps an eye that has just passed the edge.
        if (rig.depthOf({side * 0.6, 0, 0.8}) < -0.05) continue;
        // Captures by copy, so the callback does not depend on this call's parameters once the
        // function has returned.
        rig.decal(between + Joint{side * apart, 0, 0}, 9, [=](Canvas& canvas) {
            if (pose.move == Move::Dead) {
                canvas.line({{-radius, 0}, {radius, 0}}).stroke(INK, 1.5);
                return;
            }
            canvas.circle({}, radius).stroke(INK, 1.6).fill(colour);
            canvas.ellipse({}, radius * 0.35, radius * 0.75).fill(INK);
        });
    }
}

// Draws two mirrored wings from one outline. `beat` is signed: positive raises the wings and
// negative lowers them.
void batWings(Rig& rig, Joint root, double span, double beat, Colour colour) {
    for (double side : {-1, 1}) {
        const auto at = [&](double out, double up, double back) {
            // Lift grows with the distance from the body, so the tips swing widely while the roots
            // hardly move: at beat 1 a point 46 out rises 16.1. The same distance also sweeps the
            // wing backwards.
            return root + Joint{side * out, up + out * beat * 0.35, -back - out * 0.35};
        };
        // The outline runs from the root along the leading edge to the tip, then back through the
        // scallops of the trailing edge.
        rig.sheet({at(4, 4, -4), at(span * 0.45, span * 0.55, -8), at(span, span * 0.3, 4),
                   at(span * 0.78, span * 0.12, 6), at(span * 0.74, -span * 0.14, 14), at(span * 0.5, -span * 0.02, 10),
                   at(span * 0.36, -span * 0.22, 16), at(4, -6, 10)},
                  colour);
        // Repeats the first two outline points, which keeps the wing bone on the leading edge as
        // the wing beats.
        rig.limb(at(4, 4, -4), at(span * 0.45, span * 0.55, -8), 3, 2, colour.dark(0.3), 6);
    }
}

/// The build of a four-legged animal.
struct Beast {
    // Looked up by beast(), from the recipe's body option or else its kind.
    std::string_view name;
    Colour coat, mane;
    // The length is measured from the middle to either end, so 18 puts shoulders and rump 36
    // apart.
    double length, girth, leg;
    /// From the shoulders to the head.
    double neckUp, neckAhead;
    // The tail's radius at its tip. Above 1 the tail starts thin and widens in the mane's colour;
    // otherwise it tapers from 9 in the coat's colour.
    double head, snout, ear, tail, bushy;
    // Zero leaves the part out, except that without a ruff the neck gets a strip of mane instead.
    double ruff = 0, tusk = 0, horn = 0, wing = 0;
    bool saddled = false;
};

// Rows are filled by position, so a new field belongs at the end of Beast or needs a value in each
// row. A kind drawn by beast() needs a row of its own name unless its recipe picks another body.
constexpr Beast BEASTS[] = {
    {"wolf", rgb(0x8890a0), rgb(0xd8dce0), 18, 12, 34, 12, 14, 11, 15, 13, 24, 6, 14},
    {"boar", rgb(0x80583c), rgb(0x40302c), 15, 19, 30, 0, 17, 15, 14, 9, 8, 2, 20, 13},
    {"lion", rgb(0xc84830), rgb(0xf0b840), 20, 16, 38, 14, 15, 15, 10, 7, 26, 7, 22, 6, 16},
    {"dragon", rgb(0x68a8d8), rgb(0xe0f0f8), 18, 16, 34, 34, 18, 11, 17, 0, 46, 1, 0, 0, 18, 62},
    {"horse", rgb(0xece4d8), rgb(0x705040), 23, 16, 52, 24, 20, 9, 17, 10, 22, 6, 0, 0, 0, 0, true},
};

// Adds neck, head, muzzle, ears, horns, tusks and eyes to the caller's rig; painting is left to
// the caller. The parts hang on `head` and `nose`, so moving those two joints carries the rest
// along.
void beastHead(Rig& rig, const Beast& beast, Joint shoulders, Colour coat, Pose pose) {
    const double lunge = lungeOf(pose), size = beast.head;
    const Joint head =
        shoulders + Joint{0, beast.neckUp - lunge * 7 - pose.of(Move::Dead) * 16, beast.neckAhead + lunge * 5};
    // A mount's muzzle drops 11 instead of 3, which gives the long sloping face of a horse.
    const Joint nose = head + Joint{0, beast.saddled ? -11.0 : -3.0, beast.snout + size * 0.3};
    rig.limb(shoulders, head, beast.girth * 0.8, size * 0.75, coat);
    // The ruff is a jagged star set behind the head: for the wolf's 14 its radii are 17 and 12.
    if (beast.ruff > 0) {
        rig.decal(head + Joint{0, 0, -size * 0.6}, 0, [&](Canvas& c) {
            shade(c.star({}, 11, beast.ruff + 3, beast.ruff - 2), Box::around({}, beast.ruff * 2, beast.ruff * 2),
                  beast.mane);
        });
    } else {
        rig.limb(shoulders + Joint{0, beast.girth * 0.7, -5}, head + Joint{0, size * 0.6, -size * 0.5}, 4, 5,
                 beast.mane, -1);
    }
    rig.ball(head, size, coat, 1);
    // A lower jaw in red, present just during a lunge, so that the mouth seems to open.
    if (lunge > 0) rig.limb(head + Joint{0, -6, 4}, nose + Joint{0, -10, -2}, size * 0.45, size * 0.25, rgb(0xb03038));
    rig.limb(head + Joint{0, -2, size * 0.4}, nose, size * 0.62, size * 0.42, coat.light(0.22), 1);
    rig.ball(nose + Joint{0, 1.5, size * 0.3}, size * 0.2, coat.dark(0.7), 1);
    for (double side : {-1, 1}) {
        // Crown carries ear and horn, jaw carries the tusk; both are mirrored by `side`.
        const Joint crown = head + Joint{side * size * 0.6, size * 0.65, -2},
                    jaw = nose + Joint{side * size * 0.45, -2, -5};
        if (beast.ear > 0)
            rig.limb(crown, crown + Joint{side * 2, beast.ear, -1}, beast.ear * 0.33, 0.8, coat.dark(0.15), 2);
        if (beast.horn > 0) rig.limb(crown, crown + Joint{side * 4, beast.horn, -beast.horn * 0.6}, 3, 0.6, BONE, 3);
        if (beast.tusk > 0) rig.limb(jaw, jaw + Joint{side * 4, beast.tusk, 5}, 2.6, 0.6, BONE, 3);
    }
    eyes(rig, head + Joint{0, size * 0.38, size * 0.55}, size * 0.55, beast.saddled ? 1.8 : 2.6,
         beast.saddled ? INK : GLARE, pose);
}

// Draws a four-legged animal from its row in BEASTS. Legs, tail, trunk and head are placed from
// `middle`, so the bob and the lunge need to be applied just there.
void beast(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Beast& beast = *std::ranges::find(BEASTS, recipe.option("body", recipe.kind), &Beast::name);
    const Colour coat = recipe.colourOr(beast.coat);
    // A mount bears its rider steadily, whatever he does.
    if (beast.saddled && pose.move != Move::Walk && pose.move != Move::Stand) pose = {.yaw = pose.yaw};
    const double stride = pose.of(Move::Walk), sway = pose.of(Move::Stand) + stride;
    // The absolute value dips the body equally whichever way the legs swing.
    const Joint middle{0, beast.leg - pose.of(Move::Stand) * 1.5 - std::abs(stride) * 2.5, lungeOf(pose) * 12};
    const Joint shoulders = middle + Joint{0, 2, beast.length}, rump = middle + Joint{0, 0, -beast.length};
    Rig rig(canvas, pose.yaw);
    for (double end : {-1, 1}) {
        for (double side : {-1, 1}) {
            // The product of side and end has the same sign for diagonally opposite legs, so those
            // pairs step together as in a trot.
            const double step = stride * side * end;
            const Joint hip = middle + Joint{side * beast.girth * 0.55, -4, end * beast.length};
            // A paw swinging forwards is lifted and one swinging back stays at ground height. With
            // leg 34, a step of 1 puts the paw at height 9 and 13.6 ahead of the hip, and a step
            // of -1 leaves it at height 3.
            const Joint paw{hip.right, 3 + std::max(0.0, step) * 6, hip.ahead + step * beast.leg * 0.4};
            // Bends front knees forwards and hind knees backwards.
            const Joint knee = (hip + paw) * 0.5 + Joint{0, 0, end * 3};
            rig.limb(knee, paw, 3.6, 3.6, coat.dark(0.3), -46);
            rig.limb(hip, knee, beast.girth * 0.46, 3.8, coat.dark(0.15), -42);
        }
    }
    // A mount's tail hangs down, at half its length behind the rump; other tails stick out
    // backwards and slightly up.
    const Joint tailTip = rump + Joint{sway * 6, beast.saddled ? -20.0 : 8.0,
                                       -beast.girth * 0.6 - beast.tail * (beast.saddled ? 0.5 : 1)};
    rig.limb(rump + Joint{0, 5, -beast.girth * 0.7}, tailTip, beast.bushy > 1 ? 3 : 9, beast.bushy,
             beast.bushy > 1 ? beast.mane : coat);
    rig.limb(rump, shoulders, beast.girth * 0.92, beast.girth, coat);
    if (beast.saddled) rig.limb(middle + Joint{0, 6, -6}, middle + Joint{0, 6, 4}, 13, 13, rgb(0xb83028), 1);
    // The offset lets the wings droop a little when there is no sway.
    if (beast.wing > 0) batWings(rig, middle + Joint{0, 14, 8}, beast.wing, sway - 0.3, coat.dark(0.25));
    // Takes the pose as it stands by now, so a mount's head ignores its rider's attacks too.
    beastHead(rig, beast, shoulders, coat, pose);
    rig.paint();
}

void bat(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Colour coat = recipe.colourOr(rgb(0x705090));
    // Standing stretches the amount to a full beat: 0 gives -1, 0.5 gives 0 and 1 gives 1.
    const double beat = pose.move == Move::Stand ? pose.amount * 2 - 1 : pose.amount;
    // The body moves against the wings, from 60 at beat -1 down to 52 at beat 1. Death drops it by
    // up to 44 more.
    const Joint body{0, 56 - beat * 4 - pose.of(Move::Dead) * 44, lungeOf(pose) * 18};
    Rig rig(canvas, pose.yaw);
    batWings(rig, body, 46, beat, coat.dark(0.2));
    rig.limb(body, body + Joint{0, -14, -4}, 15, 8, coat, 4);
    for (double side : {-1, 1}) {
        rig.limb(body + Joint{side * 8, 10, 0}, body + Joint{side * 13, 27, 0}, 5.5, 0.8, coat.light(0.1), 3);
        rig.limb(body + Joint{side * 4, -2, 13}, body + Joint{side * 4, -8, 13}, 1.8, 0.5, BONE, 2);
    }
    eyes(rig, body + Joint{0, 7, 11}, 6.5, 3.4, GLARE, pose);
    rig.paint();
}

void scorpion(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Colour shell = recipe.colourOr(rgb(0xb85830));
    const double lunge = lungeOf(pose), stride = pose.of(Move::Walk), sway = pose.of(Move::Stand);
    Rig rig(canvas, pose.yaw);
    for (double side : {-1, 1}) {
        for (int leg = -1; leg <= 1; ++leg) {
            // The middle leg steps against the outer two, and the sides are opposed, so the outer
            // legs of one side move with the middle leg of the other.
            const double step = stride * side * (leg == 0 ? -7 : 7);
            // The knee follows half the step and the foot the whole, so the leg swings rather than
            // slides.
            const Joint knee{side * 23, 22, leg * 12.0 + step * 0.5};
            rig.limb({side * 9, 15, leg * 8.0}, knee, 3, 2.6, shell.dark(0.3), -22);
            rig.limb(knee, {side * 32, 1, leg * 17 + step}, 2.6, 1, shell.dark(0.3), -10);
        }
        // In a full lunge the claws close from 20 to 13 off the centre line while reaching from 33
        // to 43 ahead.
        const Joint claw{side * (20 - lunge * 7), 17 + sway * 2, 33 + lunge * 10};
        rig.limb({side * 9, 16, 14}, claw, 3.5, 7.5, shell);
        for (double jaw : {-1, 1})
            rig.limb(claw + Joint{jaw * 3.5, 0, 3}, claw + Joint{jaw * 3, 0, 18}, 4, 0.8, shell.light(0.25));
    }
    // Three overlapping plates from front to back, with radii 13, 12 and 11.
    for (int plate = 0; plate < 3; ++plate) rig.ball({0, 18, 12 - plate * 12.0}, 13 - plate, shell);
    Joint tail;
    for (int joint = 0; joint < 6; ++joint) {
        const double angle = joint * (0.55 + lunge * 0.08);
        // The angle curls the tail up and over, and the squared term pushes the outer joints
        // forwards while the root stays put. At rest the last joint sits about 20 behind the
        // centre; at lunge 1 it strikes to about 4 ahead of it.
        tail = {sway * joint * 0.6, 44 - std::cos(angle) * 22,
                -20 - std::sin(angle) * 16 + joint * joint * (0.25 + lunge * 0.7)};
        rig.ball(tail, 7.5 - joint * 0.4, shell.dark(0.1), joint);
    }
    // After the loop `tail` holds the last joint, where the sting is attached.
    rig.limb(tail, tail + Joint{0, -6, 17}, 4, 0.5, rgb(0x90e060), 8);
    eyes(rig, {0, 24, 21}, 5, 2.4, GLARE, pose);
    rig.paint();
}

void golem(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Colour rock = recipe.colourOr(rgb(0x848890)), fire = recipe.colourOption("ink", rgb(0xff9030));
    // One signed number for both moves: positive is a punch, negative a cast with raised arms.
    const double stride = pose.of(Move::Walk), blow = pose.of(Move::Attack) - pose.of(Move::Cast);
    // A punch lowers the chest and leans it forwards; a cast leans it back without lowering it.
    const Joint chest{0, 70 - pose.of(Move::Stand) * 2 - std::max(blow, 0.0) * 8, blow * 7};
    Rig rig(canvas, pose.yaw);
    // A lump of rock: a four-pointed star whose two radii are nearly equal. The last star argument
    // depends on position and size, so the boulders are not all alike.
    const auto boulder = [&](Joint at, double radius, double bias) {
        rig.decal(at, bias, [=](Canvas& c) {
            shade(c.star({}, 4, radius * 1.08, radius * 0.95, at.right + radius),
                  Box::around({}, radius * 2, radius * 2), rock);
            c.line({Point{-0.7, 0.1} * radius, Point{-0.1, -0.2} * radius, Point{0.3, -0.8} * radius})
                .stroke(rock.dark(0.4), 1);
        });
    };
    for (double side : {-1, 1}) {
        const Joint shoulder = chest + Joint{side * 28, 12, 0};
        // A cast lifts both fists to height 116. A full punch brings them from 37 to 17 off the
        // centre line and from 6 to 38 ahead; when walking, each fist swings against the leg on
        // its side.
        const Joint fist = blow < 0 ? Joint{side * 30, 116, 4}
                                    : Joint{side * (37 - blow * 20), 34, 6 - side * stride * 16 + blow * 32};
        rig.limb({side * 11, 42, 0}, {side * 14, 10, side * stride * 14}, 9, 11, rock.dark(0.2), -30);
        rig.limb(shoulder, fist, 8, 8, rock.dark(0.2), -3);
        boulder(shoulder, 14, 1);
        boulder(fist, 14, 1);
    }
    boulder(chest + Joint{0, -24, 0}, 17, -1);
    boulder(chest, 26, 0);
    boulder(chest + Joint{0, 31, 7}, 13, 9);
    rig.decal(chest + Joint{0, 6, 20}, 0, [&](Canvas& c) { sparkle(c, {}, 13, fire); });
    eyes(rig, chest + Joint{0, 36, 17}, 5, 2.6, fire, pose);
    rig.paint();
}

void wisp(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Colour colour = recipe.colourOr(rgb(0xf07030));
    const Joint body{0, 34 + pose.amount * 4, lungeOf(pose) * 18};
    Rig rig(canvas, pose.yaw);
    rig.decal(body, 0, [&](Canvas& c) {
        c.glow({}, 38, 38, colour.alpha(0.5));
        // Opened after the outer glow, so the flame and its inner glow sway inside a halo that
        // stays still.
        const Canvas::Scope scope(c, {}, pose.amount * 0.12);
        shade(
            c.path(
                "M2 -44C8 -26 16 -26 15 -18L22 -28C34 4 18 22 0 22C-18 22 -34 4 -20 -26L-14 -17C-14 -30 -2 -32 2 -44Z"),
            {-24, -40, 48, 70}, colour);
        c.glow({0, 4}, 19, 17, colour.light(0.8));
    });
    eyes(rig, body + Joint{0, 4, 14}, 7, 3.6, WHITE, pose);
    rig.paint();
}

void glint(Canvas& canvas, Point at, Pose pose) {
    // Grows from 4 to 11 as the amount goes from 0 to 1.
    sparkle(canvas, at, 4 + pose.amount * 7, CREAM);
}

void herb(Canvas& canvas, const Recipe& recipe, Pose pose) {
    // Leaves go from the outermost inwards, so the upright one lies on top.
    for (double turn : {-1.1, 1.1, -0.55, 0.55, 0.0}) {
        const Canvas::Scope scope(canvas, {}, turn + pose.amount * 0.06);
        shade(canvas.path("M0 0Q-13 -20 0 -38Q13 -20 0 0Z"), {-8, -38, 16, 38}, rgb(0x48b060));
    }
    for (Point bloom : {Point{0, -44}, {-16, -32}, {17, -30}}) {
        shade(canvas.star(bloom, 5, 9, 5.5), Box::around(bloom, 18, 18), recipe.colourOr(rgb(0xf06088)));
        canvas.circle(bloom, 2.5).fill(GLARE);
    }
    glint(canvas, {12, -48}, pose);
}

void ore(Canvas& canvas, const Recipe& recipe, Pose pose) {
    // The leaning crystals come first and the upright one, which is also the tallest, last and in
    // front.
    for (double turn : {-0.6, 0.55, 0.0}) {
        const Canvas::Scope scope(canvas, {turn * 10, 0}, turn);
        drawShape(canvas, Box::around({0, -24 + std::abs(turn) * 10}, 56, 56 - std::abs(turn) * 24), "crystal",
                  recipe.colourOr(rgb(0x58b8e8)));
    }
    // Drawn after the crystals to hide their feet among rocks.
    shade(canvas.path("M-24 4 -18 -8 -6 -4 4 -9 20 -5 25 5 0 9Z"), {-24, -9, 50, 18}, rgb(0x706868));
    glint(canvas, {6, -40}, pose);
}

void chest(Canvas& canvas, const Recipe& recipe, Pose pose) {
    drawShape(canvas, {-32, -50, 64, 64}, "chest", recipe.colourOr(rgb(0xa03828)));
    glint(canvas, {18, -36}, pose);
}

void stele(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Colour light = recipe.colourOr(rgb(0x60d0f0)), stone = rgb(0x787c88);
    shade(canvas.chamfer({-32, -14, 64, 22}, 6), {-32, -14, 64, 22}, stone.dark(0.15));
    shade(canvas.path("M-21 -8 -23 -84 -10 -100 12 -98 23 -82 21 -8Z"), {-23, -100, 46, 92}, stone);
    // Lies between stone and writing, so it lights the slab without washing out the letters. Its
    // opacity goes from 0.35 to 0.65 with the amount.
    canvas.glow({0, -54}, 26, 44, light.alpha(0.35 + pose.amount * 0.3));
    // An empty caption is replaced by a stock inscription.
    letter(canvas, {-16, -88, 32, 72}, recipe.caption.empty() ? "灵石" : recipe.caption, light, 28);
}

void flag(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const double wave = pose.amount * 6;
    // The corners at the pole stay fixed while those at 30 and 62 shift in opposite directions,
    // which makes the cloth ripple.
    shade(canvas.polygon({{2, -128},
                          {30, -130 + wave},
                          {62, -122 - wave},
                          {50, -102},
                          {62, -80 - wave},
                          {30, -80 + wave},
                          {2, -78}}),
          {0, -130, 60, 54}, recipe.colourOr(rgb(0xc8362c)));
    letter(canvas, {8, -122, 40, 38}, recipe.caption, GOLD, 30);
    // Comes after the cloth to cover its edge; the pointed tip joins the same path as the pole.
    shade(canvas.rect({-2.5, -134, 5, 134}, 2).path("M0 -148 5 -134 -5 -134Z"), {-3, -140, 6, 140}, GOLD.dark(0.2));
}

// Five kinds share beast(), which finds their build by name.
constexpr FigureKind CREATURE_KINDS[] = {
    {"wolf", 72, 34, beast},   {"boar", 66, 36, beast}, {"lion", 84, 40, beast},        {"dragon", 100, 42, beast},
    {"horse", 100, 38, beast}, {"bat", 86, 20, bat},    {"scorpion", 74, 36, scorpion}, {"golem", 116, 36, golem},
    {"wisp", 80, 18, wisp},    {"herb", 56, 24, herb},  {"ore", 56, 28, ore},           {"chest", 50, 32, chest},
    {"stele", 100, 36, stele}, {"flag", 148, 14, flag},
};

}  // namespace

std::span<const FigureKind> creatureKinds() {
    // The span views a constant with static lifetime, so callers may keep it.
    return CREATURE_KINDS;
}

}  // namespace artgen
