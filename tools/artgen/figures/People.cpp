/*
 * Draws people and the layers that make them up: body, weapon and wings. stanceOf turns a pose
 * into joints, and each layer asks it afresh, so that layers painted separately still meet at the
 * same hand or back. body queues its parts in a Rig, whose depths and biases settle what covers
 * what, while weapon works with projected points and paints at once. armedPerson joins body and
 * weapon in one picture; the role kinds give one layer each, from the digits in the recipe's name.
 */
#include <algorithm>
#include <cmath>

#include "artgen/canvas/Dice.h"
#include "artgen/figures/Kinds.h"
#include "artgen/figures/Look.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr double HEIGHT = 124, SADDLE_LIFT = 36, HEAD_SCALE = 0.84;
constexpr Colour STEEL = rgb(0xc8d4e0), WOOD = rgb(0x70401e), BOOT = rgb(0x3c2c2c);

/// Where a person's parts are in a pose. Body, weapon and wings are drawn apart, and all from this.
struct Stance {
    Joint trunk;
    Joint hand, offHand;
    /// The way that the weapon points.
    Joint blade;
    double stride = 0;
};

// Hands are given relative to the trunk until the last lines, so the poses can be written without
// regard to lean or saddle. The blade is a direction and is never shifted.
Stance stanceOf(Pose pose, bool riding) {
    const double stride = pose.of(Move::Walk), breath = pose.of(Move::Stand), cast = pose.of(Move::Cast);
    // Arms swing against the legs. At stride 1 the right foot is 17 ahead and the right hand 8
    // behind, while the left hand is 17 ahead. The trunk sinks at either end of the stride and is
    // highest when the feet pass.
    Stance stance{.trunk = {0, -breath * 1.5 - std::abs(stride) * 2.5, pose.move == Move::Walk ? 2.0 : 0},
                  .hand = {20, 48, 4 - stride * 12},
                  .offHand = {-19, 46, 3 + stride * 14},
                  .blade = {0.4, 0.85, -0.3},
                  .stride = stride};
    // An attack has three fixed stances with no blending between them: drawn back below 0,
    // swinging from 0 up to but not including 1, and struck home at 1.
    if (pose.move == Move::Attack && pose.amount < 0) {
        stance = {{0, 0, -4}, {21, 92, -6}, {-16, 58, 14}, {0.3, 0.65, -0.7}, -0.4};
    } else if (pose.move == Move::Attack && pose.amount < 1) {
        stance = {{0, -1, 3}, {19, 76, 20}, {-19, 52, 0}, {0.35, 0.6, 0.75}, -0.6};
    } else if (pose.move == Move::Attack) {
        stance = {{0, -5, 9}, {6, 54, 25}, {-20, 56, -12}, {-0.4, -0.15, 0.9}, -1};
    } else if (pose.move == Move::Cast) {
        stance = {
            {0, cast * 2, 0}, {26, 56 + cast * 28, 4}, {-14 - cast * 8, 58 + cast * 16, 18}, {0.15, 1, 0.1}, 0.25};
    }
    if (riding) stance.trunk.up += SADDLE_LIFT;
    // A hand below 50 is idle and takes the reins with the other. Standing it is at 48, so it
    // does; the attack stances (92, 76, 54) and casting (56 and up) keep theirs. The test needs
    // the height relative to the trunk, so it must come before the sums below.
    if (riding && stance.hand.up < 50) stance.hand = {9, 54, 17}, stance.offHand = {-9, 54, 17};
    stance.hand = stance.hand + stance.trunk;
    stance.offHand = stance.offHand + stance.trunk;
    return stance;
}

void legs(Rig& rig, const Look& look, const Stance& stance, bool riding) {
    constexpr double UNDER_THE_COAT = -30;
    for (double side : {-1, 1}) {
        const double step = stance.stride * side;
        const Joint hip = stance.trunk + Joint{side * 6, 42, 0};
        // On foot the ankle ignores the trunk, so the feet keep to the ground while the body bobs.
        // The trailing foot lifts: at stride 1 the left ankle is at height 11 and 17 behind, the
        // right at height 5 and 17 ahead. A rider's ankles hang from the hips instead.
        const Joint ankle =
            riding ? hip + Joint{side * 12, -28, 8} : Joint{side * 7, 5 + std::max(0.0, -step) * 6, step * 17};
        const Joint knee = (hip + ankle) * 0.5 + Joint{riding ? side * 5 : 0, 0, 3};
        // The far leg of a rider is hidden by the mount, which is another layer.
        if (riding && rig.depthOf({side, 0, 0}) < -0.5) continue;
        // The coat has bias 0 and a foot reaches at most 17 ahead, so -30 keeps the legs beneath
        // it in any direction. The steps of -34, -30 and -28 lay shin over thigh and boot over
        // shin.
        rig.limb(hip, knee, 6.5, 5.5, look.cloth.dark(0.5), UNDER_THE_COAT - 4);
        rig.limb(knee, ankle, 5.2, 4.2, look.armour ? look.trim.dark(0.35) : BOOT.light(0.1), UNDER_THE_COAT);
        rig.limb(ankle + Joint{0, -1, -1}, ankle + Joint{0, -2, 6}, 4.4, 3.4, BOOT, UNDER_THE_COAT + 2);
    }
}

/// About the middle of the hips.
void coat(Canvas& canvas, const Look& look, double yaw, double sway, bool shortened) {
    // A rider's robe is cut to the short hem of 15 but keeps its wide flare.
    const double turn = std::sin(yaw), hem = look.robe && !shortened ? 33 : 15, flare = look.robe ? 21 : 17;
    const bool front = std::cos(yaw) > -0.1;
    const Canvas::Scope scope(canvas, {}, 0, {(1 - 0.2 * turn) * (look.female ? 0.9 : 1), 1});
    // Only the hem takes the sway; the waist stays put, so the skirt swings.
    const Point left{-flare + sway, hem}, right{flare + sway, hem};
    shade(canvas.polygon({{-11, -6}, {11, -6}, right, {sway + 8, hem + 3.5}, {sway - 8, hem + 3.5}, left}),
          {-20, -6, 40, hem + 10}, look.cloth);
    canvas.curve(left + Point{1, -1}, {sway, hem + 5}, right + Point{-1, -1}).stroke(look.trim, 2.4);
    shade(canvas.path("M-11 -3Q-13 -18 -15 -28Q0 -37 15 -28Q13 -18 11 -3Z"), {-15, -34, 30, 32}, look.cloth);
    const double middle = turn * (front ? 8 : -8);
    if (front) {
        shade(canvas.polygon({{middle - 4, -2},
                              {middle + 4, -2},
                              {middle + sway + 5, hem - 2},
                              {middle + sway, hem + 3},
                              {middle + sway - 5, hem - 2}}),
              {-6, 0, 12, hem}, look.robe ? CREAM : look.trim.dark(0.15));
        canvas.line({{middle * 0.5 - 7, -31}, {middle, -20}})
            .line({{middle * 0.5 + 7, -31}, {middle - 5, -10}})
            .stroke(look.trim, 2.6);
        if (look.armour) shade(canvas.circle({middle, -18}, 5), {-5, -23, 10, 10}, look.trim);
    }
    // The belt spans -7 to -1 and hides the seam where the skirt, starting at -6, meets the upper
    // body, ending at -3. It has to follow both.
    shade(canvas.rect({-12, -7, 24, 6}, 2), {-12, -7, 24, 6}, look.trim.dark(0.3));
    if (front) shade(canvas.circle({middle, -4}, 3), {-3, -7, 6, 6}, look.trim.light(0.2));
}

void arms(Rig& rig, const Look& look, const Stance& stance) {
    for (const auto& [side, hand] : {std::pair{1.0, stance.hand}, {-1.0, stance.offHand}}) {
        const Joint shoulder = stance.trunk + Joint{side * 14, 68, 0};
        // The sleeve ends at four fifths of the way, which leaves the hand showing beyond it.
        const Joint cuff = shoulder * 0.2 + hand * 0.8;
        // Small biases suffice here, because depth does the rest: in profile the right arm lies
        // well in front of the coat and the left one behind it.
        rig.ball(hand, 3.8, look.skin, 1);
        rig.limb(shoulder, cuff, 5, look.robe ? 7 : 4.6, look.cloth.light(0.06), 1);
        if (look.armour) rig.limb(shoulder + Joint{0, 3, 0}, shoulder + Joint{side * 5, 0, 0}, 6.5, 5.5, look.trim, 6);
    }
}

void body(Canvas& canvas, const Look& look, Pose pose, bool riding) {
    const Stance stance = stanceOf(pose, riding);
    const double wind = pose.move == Move::Walk ? 10 + stance.stride * 3 : pose.amount * 2;
    const bool fromBehind = std::cos(pose.yaw) < -0.1;
    Rig rig(canvas, pose.yaw);
    legs(rig, look, stance, riding);
    rig.decal(stance.trunk + Joint{0, 42, 0}, 0,
              [&](Canvas& c) { coat(c, look, pose.yaw, stance.stride * 2, riding); });
    arms(rig, look, stance);
    if (look.cape) {
        const double hem = riding ? 34 : 12 + wind * 0.6;
        const auto at = [&](double right, double up, double ahead) { return stance.trunk + Joint{right, up, ahead}; };
        // Seen from the front the cape goes under all else. From behind it covers the coat but
        // must stay below the mane's 30: in the widest stride its mean depth is 19, and 19 + 8 =
        // 27.
        rig.sheet({at(-13, 73, -3), at(13, 73, -3), at(21, hem, -8 - wind), at(8, hem - 2, -20 - wind),
                   at(-8, hem - 2, -20 - wind), at(-21, hem, -8 - wind)},
                  look.cloth.dark(0.35), fromBehind ? 8 : -60);
    }
    const Joint head = stance.trunk + Joint{0, 91, 0};
    // Mane and head share a joint, so the biases alone order them. From behind 30 lies just under
    // the head's 32, and from the front -50 puts the mane behind the body yet over the cape.
    rig.decal(head, fromBehind ? 30 : -50, [&](Canvas& c) {
        const Canvas::Scope scope(c, {}, 0, {HEAD_SCALE, HEAD_SCALE * 0.9});
        drawMane(c, look, pose.yaw);
    });
    rig.decal(head, 32, [&](Canvas& c) {
        const Canvas::Scope scope(c, {}, 0, {HEAD_SCALE, HEAD_SCALE});
        drawHead(c, look, pose.yaw, pose.move == Move::Dead || pose.move == Move::Hurt);
    });
    // Nothing is painted until here. The decals hold references to locals of this function, so
    // this call must come before it returns.
    rig.paint();
}

/// Paths with the grip at the origin and the point upwards.
struct Weapon {
    Arms arms;
    double reach;
    std::string_view shaft, head, fittings;
};

constexpr Weapon WEAPONS[] = {
    {Arms::Sword, 62, "M-2 9 2 9 2 -6 -2 -6Z", "M-4.5 -8 -5.5 -52 0 -64 5.5 -52 4.5 -8Z",
     "M-11 -11 0 -8 11 -11 8 -4 -8 -4ZE0 10 3 3"},
    {Arms::Staff, 60, "M-1.6 36 1.6 36 2 -50 -2 -50Z", "E0 -61 6.5 6.5",
     "M0 -46Q-19 -56 -7 -73Q-12 -56 0 -52Q12 -56 7 -73Q19 -56 0 -46Z"},
    {Arms::Glaive, 66, "M-1.6 34 1.6 34 1.8 -52 -1.8 -52Z",
     "M0 -42Q-24 -44 -22 -62Q-20 -76 -4 -82Q-13 -66 -4 -60L2 -62 9 -54 2 -52Z",
     "M-4 -46 4 -46 4 -39 -4 -39ZE0 35 2.6 2.6"},
    {Arms::Hammer, 36, "M-2 10 2 10 2 -30 -2 -30Z", "M-12 -42 12 -42 12 -27 -12 -27Z", "M-3 -43 3 -43 3 -26 -3 -26Z"},
    {Arms::Spear, 74, "M-1.5 42 1.5 42 1.5 -58 -1.5 -58Z", "M0 -80 5 -64 0 -56 -5 -64Z", "M0 -59 6 -48 0 -51 -6 -48Z"},
    {Arms::Fan, 22, "M-1 4 1 4 1 -6 -1 -6Z", "M0 -2 -15 -17Q0 -31 15 -17Z", "E0 -2 2 2"},
};

struct Finish {
    Colour metal = STEEL;
    double size = 1;
    bool glows = false;
};

void weapon(Canvas& canvas, Arms arms, Finish finish, Pose pose) {
    const Weapon* design = std::ranges::find(WEAPONS, arms, &Weapon::arms);
    // Arms::None has no entry in the table, so unarmed people end here.
    if (design == std::end(WEAPONS)) return;
    const Stance stance = stanceOf(pose, false);
    const Rig rig(canvas, pose.yaw);
    const Point way = rig.project(stance.blade);
    // A blade pointing at the viewer looks shorter, but never below 0.7, to stay recognisable. In
    // mid-swing at yaw 0 its projection is 0.45 long and is raised to 0.7.
    const double length = std::max(0.7, std::min(1.0, std::hypot(way.x, way.y))) * finish.size;
    if (pose.of(Move::Attack) > 0) {
        const auto tip = [&](Joint hand, Joint blade, double part) {
            return rig.project(hand + blade * (design->reach * finish.size * part));
        };
        // The trail starts where the tip was one stance earlier: drawn back for a swing, swinging
        // for a hit. At amount 0 there is no trail.
        const Stance before = stanceOf({Move::Attack, pose.amount < 1 ? -1 : 0.5}, false);
        const Point from = tip(before.hand, before.blade, 1), to = tip(stance.hand, stance.blade, 1);
        // The two directions are added, not averaged, which throws the control point far beyond
        // both tips and bends the trail into an arc.
        const Point bulge = tip((before.hand + stance.hand) * 0.5, before.blade + stance.blade, 0.9);
        canvas.curve(from, bulge, to)
            .stroke(Paint::linear(from, to, {{0, finish.metal.alpha(0)}, {1, finish.metal.light(0.6).alpha(0.75)}}), 7);
    }
    // Turns the upright drawing to the projected blade: straight up gives angle 0 and right gives
    // PI / 2. `length` already contains the size, so both axes grow with it. The trail is in the
    // figure's coordinates and must be drawn before this.
    const Canvas::Scope scope(canvas, rig.project(stance.hand), std::atan2(way.x, -way.y), {finish.size, length});
    if (finish.glows)
        canvas.path(design->head)
            .stroke(finish.metal.alpha(0.16), 10 + pose.of(Move::Stand) * 4)
            .stroke(finish.metal.alpha(0.3), 5);
    shade(canvas.path(design->shaft), {-2, -50, 4, 90}, WOOD);
    canvas.path(design->head).stroke(finish.metal.dark(0.75), 1.8);
    canvas.fill(Paint::linear(
        {-7, 0}, {7, 0},
        {{0, finish.metal}, {0.48, finish.metal.light(0.8)}, {0.52, finish.metal}, {1, finish.metal.dark(0.3)}}));
    shade(canvas.path(design->fittings), {-10, -70, 20, 90}, GOLD);
    // The fist goes on last, so that the shaft seems to pass through it.
    shade(canvas.circle({}, 3.6), {-4, -4, 8, 8}, Look{}.skin);
    if (pose.move == Move::Cast) sparkle(canvas, {0, -design->reach}, 8 + 14 * pose.amount, finish.metal);
}

void armedPerson(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const Look look = lookOf(recipe);
    const Finish finish{.metal = recipe.colourOption("ink", look.arms == Arms::Staff ? look.trim : STEEL)};
    // Only within about 26 degrees of a straight back view does the body hide the weapon;
    // otherwise the weapon is painted over it.
    const bool behind = std::cos(pose.yaw) < -0.9;
    if (behind) weapon(canvas, look.arms, finish, pose);
    body(canvas, look, pose, false);
    if (!behind) weapon(canvas, look.arms, finish, pose);
}

/// A role's part is named by its sex digit and its picture, which ends in the class digit and a serial of three.
struct PartName {
    int sex, category, tier;
};

// Reads digit 1 as the sex, digit 5 as the class and digits 6 to 8 as the tier, each of which an
// option of that name overrides. "20003012" gives sex 2, class 3 and tier 12.
PartName partNameOf(const Recipe& recipe) {
    std::string digits = recipe.name.substr(recipe.name.rfind('/') + 1);
    digits = digits.substr(0, digits.find('_'));
    std::erase_if(digits, [](char letter) { return !std::isdigit(letter); });
    constexpr size_t LENGTH = 8;
    // Short names are filled with ones from the left, so "3012" reads as "11113012": sex 1, class
    // 3, tier 12. A name without digits becomes tier 111. Eight digits are thus certain, and the
    // indexing and stoi below cannot fail.
    digits.insert(0, LENGTH - std::min(digits.size(), LENGTH), '1');
    const auto option = [&](std::string_view key, int named) { return static_cast<int>(recipe.number(key, named)); };
    return {option("sex", digits[0] - '0'), option("class", digits[4] - '0'),
            option("tier", std::stoi(digits.substr(5, 3)))};
}

void roleBody(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const auto [sex, category, tier] = partNameOf(recipe);
    Look look = roleLook(category, sex, tier);
    look.cloth = recipe.colourOr(look.cloth);
    body(canvas, look, pose, recipe.kind == "rider");
}

void roleWeapon(Canvas& canvas, const Recipe& recipe, Pose pose) {
    const auto [sex, category, tier] = partNameOf(recipe);
    // Tiers above 100, which names without digits get too, count as plain: ungraded metal, the
    // smallest size and no glow.
    const Colour metal =
        tier <= 1 || tier > 100 ? (category == 2 ? rgb(0x70c8f0) : STEEL) : gradeColour(tier).light(0.2);
    // Size grows from 0.9 by 0.035 a tier and stops at tier 8 with 1.18; the glow begins at tier
    // 3.
    const int fineness = tier > 100 ? 0 : std::min(tier, 8);
    weapon(canvas, roleLook(category, sex, 0).arms, {recipe.colourOr(metal), 0.9 + fineness * 0.035, fineness >= 3},
           pose);
}

void wings(Canvas& canvas, const Recipe& recipe, Pose pose) {
    // The wings are a layer of their own and must be told of the mount, or they would sit 36 below
    // the rider's back.
    const bool riding = recipe.option("seat") == "mount";
    const Colour colour = recipe.colourOr(vividColour(recipe.seed()).light(0.4));
    const double beat = pose.move == Move::Stand || pose.move == Move::Walk ? pose.amount : 0;
    Rig rig(canvas, pose.yaw);
    for (double side : {-1, 1}) {
        // The projected x serves as the width, and its sign mirrors the wing. Facing the viewer
        // the two are 0.9 to either side; in profile both are -0.6 and trail behind the back.
        const double spread = rig.project({side * (0.9 - beat * 0.1), 0, -0.6}).x;
        // Captures by value, since `side` and `spread` are gone by the time paint runs this.
        rig.decal(stanceOf(pose, riding).trunk + Joint{side * 4, 64, -8}, 0, [=](Canvas& c) {
            const Canvas::Scope scope(c, {}, beat * 0.12 * spread, {spread, 1});
            shade(c.path("M0 0Q18 -30 74 -50Q72 -32 60 -24L72 -22Q64 -8 50 -6L60 2Q48 12 36 8L42 20Q28 24 20 14L20 "
                         "28Q6 20 0 0Z"),
                  {0, -50, 70, 76}, colour);
            shade(c.path("M0 0Q18 -30 74 -50Q50 -32 40 -22Q30 -8 20 -6Q14 6 0 0Z"), {0, -50, 70, 50},
                  colour.light(0.6));
        });
    }
    rig.paint();
}

// The equal heights make drawFigure scale and topple all layers alike, so they still fit when
// stacked. Layers that go with a body have no shadow, or it would darken twice.
constexpr FigureKind PEOPLE_KINDS[] = {
    {"person", HEIGHT, 23, armedPerson}, {"body", HEIGHT, 23, roleBody}, {"rider", HEIGHT, 0, roleBody},
    {"weapon", HEIGHT, 0, roleWeapon},   {"wings", HEIGHT, 0, wings},
};

}  // namespace

std::span<const FigureKind> personKinds() {
    return PEOPLE_KINDS;
}

}  // namespace artgen
