/*
 * Paints a head in flat layers round the origin, where a later shape covers what lies under it.
 * Turning is faked: sin(yaw) slides the face and fringe one way and the hair behind the other,
 * while cos(yaw) decides whether a face shows at all. drawHead fixes the order, from the back hair
 * over skull and face to the hat. drawMane stands apart so that a caller can put the long hair at
 * another depth than the head.
 */
#include <cmath>

#include "artgen/figures/Look.h"

namespace artgen {
namespace {

constexpr double EDGE = 2;

// The gradient lies in the head's coordinates and not in the bounds of a piece, so a small bun and
// the whole skull seem lit by one light from the upper left.
Paint shaded(Colour colour) {
    return Paint::linear({-10, -26}, {10, 24}, {{0, colour.light(0.24)}, {0.45, colour}, {1, colour.dark(0.3)}});
}

// The outline goes down first, so the fill hides its inner half and about 1 of its 2 units stays
// visible.
void piece(Canvas& canvas, std::string_view path, Colour colour) {
    canvas.path(path).stroke(colour.dark(0.78), EDGE).fill(shaded(colour));
}

void eye(Canvas& canvas, const Look& look, bool shut) {
    const Colour lash = rgb(0x281418);
    canvas.path(look.female ? "M-3 -6.6Q1 -8.4 4.6 -6.8" : "M-3.6 -5 4.8 -7.4")
        .stroke(look.hair.dark(0.3), look.female ? 0.8 : 1.4);
    if (shut) {
        canvas.path("M-3.5 0Q0 2.5 4 0").stroke(lash, 1.3);
        return;
    }
    const Canvas::Scope scope(canvas, {}, 0, {1, look.female ? 1.1 : 0.88});
    canvas.path("M-3.8 -1.4Q0 -4.8 4.4 -2.6Q4.4 3.4 0 3.4Q-3.4 3.4 -3.8 -1.4Z").fill(WHITE);
    canvas.ellipse({0, 0}, 2.7, 3.4)
        .fill(Paint::linear({0, -3}, {0, 3.4}, {{0, look.eyes.dark(0.75)}, {1, look.eyes.light(0.2)}}));
    canvas.ellipse({0, -0.2}, 1.2, 1.7).fill(lash);
    canvas.circle({-1, -1.3}, 0.9).fill(WHITE);
    canvas.path(look.female ? "M-4 -1.4Q0 -4.8 4.2 -2.6L5.6 -3.6" : "M-4 -1.4Q0 -4.4 4.8 -2.8").stroke(lash, 1.3);
}

void face(Canvas& canvas, const Look& look, double yaw, bool shut) {
    const double turn = std::sin(yaw);
    const Canvas::Scope scope(canvas, {turn * 6, 0}, 0, {1 - turn * 0.2, 1});
    // Ears come before the face, which covers their inner halves. The one at +17.5 goes once
    // sin(yaw) reaches 0.3, at about 17 degrees, as the turn carries it out of sight.
    if (turn < 0.3) piece(canvas, "E17.5 6 3 4.4", look.skin);
    piece(canvas, "E-17.5 6 3 4.4", look.skin);
    canvas.path("M-17 -4C-17 -20 17 -20 17 -4C18 10 10 19 0 21.5C-10 19 -18 10 -17 -4Z")
        .stroke(look.skin.dark(0.7), EDGE);
    canvas.fill(
        Paint::linear({0, -8}, {0, 22}, {{0, look.skin.dark(0.16)}, {0.3, look.skin.light(0.15)}, {1, look.skin}}));
    for (double side : {-1, 1}) {
        // The eyes sit on a cylinder of radius 17 and move along it at 0.42 of the yaw. Facing the
        // viewer they stand at sin(0.48) * 17, or 7.8 to either side. In profile the angles are
        // 1.14 and 0.18, so the right eye is skipped and the left one lies at x = 3. The cosine
        // narrows an eye near the rim, and the sign of `side` mirrors it.
        const double angle = side * 0.48 + yaw * 0.42;
        if (angle > 1.05) continue;
        const Canvas::Scope socket(canvas, {std::sin(angle) * 17, 5.5}, 0, {side * (0.4 + 0.68 * std::cos(angle)), 1});
        eye(canvas, look, shut);
        if (look.female) canvas.glow({2, 6.5}, 5, 3, rgb(0xf06060).alpha(0.4));
    }
    // Nested in the face's scope, so the shifts add up: in profile 6 + 7 * 0.8 = 11.6, which
    // brings nose, beard and mouth close to the edge of the face.
    const Canvas::Scope middle(canvas, {turn * 7, 0});
    canvas.path("M0.4 9.6 1 11.2 0 11.6").stroke(look.skin.dark(0.3), 0.7);
    if (look.beard)
        piece(canvas, "M0 12.4Q-7 12 -11 18Q-6 17 -6 19Q-5 28 0 35Q5 28 6 19Q6 17 11 18Q7 12 0 12.4Z", look.hair);
    canvas.path("M-2.4 15.4Q0 16.8 2.4 15.4").stroke(look.female ? rgb(0xc84850) : look.skin.dark(0.6), 1);
}

void fringe(Canvas& canvas, const Look& look, double yaw) {
    constexpr auto PARTED = "M-20 13C-28 -32 28 -32 20 13Q16 8 15 -1Q6 -4 0 -12Q-6 -4 -15 -1Q-16 8 -20 13Z";
    constexpr auto RAGGED = "M-19 8C-27 -31 27 -31 19 8L15 -3 12 1 8 -7 3 0 -1 -8 -8 -1 -9 -7 -15 0Z";
    const double turn = std::sin(yaw);
    // Shifts by 4 where the face shifts by 6, so the face seems to slide beneath the hair.
    const Canvas::Scope scope(canvas, {turn * 4, 0}, 0, {1 - turn * 0.13, 1});
    const bool ragged = look.hairStyle == Hair::Wild || look.hairStyle == Hair::Ponytail;
    piece(canvas, ragged ? RAGGED : PARTED, look.hair);
}

void hairBehind(Canvas& canvas, const Look& look, double yaw) {
    const Canvas::Scope scope(canvas, {-std::sin(yaw) * 4, 0});
    if (look.hat == Hat::Helmet || look.hat == Hat::Cap) return;
    if (look.hairStyle == Hair::Wild) {
        piece(canvas,
              "M-18 6 -26 -2 -21 -6 -27 -16 -17 -16 -17 -27 -7 -22 0 -31 6 -22 17 -27 17 -17 27 -15 21 -6 25 -1 18 6Z",
              look.hair);
    } else if (look.hairStyle == Hair::Buns) {
        piece(canvas, "E-16 -19 8.5 8.5E16 -19 8.5 8.5", look.hair);
    } else if (look.hairStyle != Hair::Bald && !look.female) {
        piece(canvas, "E0 -25 7 7", look.hair);
    }
}

void hat(Canvas& canvas, const Look& look, double yaw) {
    const Point brow{std::sin(yaw) * 14, -10};
    const auto jewel = [&](double radius) {
        // The jewel is on the forehead, so it must vanish with the face, under the same limit on
        // the cosine as in drawHead.
        if (std::cos(yaw) > -0.1) canvas.star(brow, 2, radius * 1.3, radius).stroke(INK, 1.4).fill(rgb(0xf05040));
    };
    switch (look.hat) {
        case Hat::None: return;
        case Hat::Feathers:
            piece(canvas, "M-14 -12Q-30 -20 -27 -38Q-14 -28 -14 -12Z", rgb(0x40c8a8));
            piece(canvas, "M-15 -10Q-32 -8 -37 -25Q-22 -23 -15 -10Z", rgb(0xe85848));
            // Feathers are stuck behind a band, so this case goes on to draw the band and its
            // jewel over their roots.
            [[fallthrough]];
        case Hat::Band: piece(canvas, "M-20.5 -5Q0 -11 20.5 -5L19.5 -10Q0 -16 -19.5 -10Z", look.trim); return jewel(3);
        case Hat::Helmet:
            piece(canvas, "M0 -24C-6 -44 -18 -38 -20 -28Q-10 -32 -4 -22Z", rgb(0xd83028));
            piece(canvas, "M-23 12C-30 -35 30 -35 23 12L17 8 16 -5 0 -3 -16 -5 -17 8Z", look.trim.dark(0.2));
            piece(canvas, "M-22 -5 -27 -20 -14 -11 0 -10 14 -11 27 -20 22 -5 0 -3ZM-3 -22 0 -33 3 -22Z", look.trim);
            return jewel(3.4);
        case Hat::Cap:
            piece(canvas, "M-19 -8 -15 -31Q0 -36 15 -31L19 -8Z", look.cloth.dark(0.45));
            piece(canvas, "M-21 -5Q0 -10 21 -5L20 -12Q0 -17 -20 -12Z", look.cloth.dark(0.15));
            return jewel(2.6);
        case Hat::Crown:
            return piece(canvas, "M-8 -18 -11 -29 -4 -25 0 -35 4 -25 11 -29 8 -18ZM-18 -23 18 -25 18 -23 -18 -21Z",
                         look.trim);
        case Hat::Horns:
            return piece(canvas, "M-8 -16Q-28 -18 -24 -42Q-18 -26 -6 -22ZM8 -16Q28 -18 24 -42Q18 -26 6 -22Z",
                         CREAM.dark(0.15));
    }
}

}  // namespace

void drawHead(Canvas& canvas, const Look& look, double yaw, bool eyesShut) {
    const bool bald = look.hairStyle == Hair::Bald;
    hairBehind(canvas, look, yaw);
    piece(canvas, bald ? "E0 -2 18.5 19" : "E0 -2 20.5 20", bald ? look.skin : look.hair);
    // The limit lies a little below zero so that an exact profile, where rounding may leave the
    // cosine just negative, still has its face.
    if (std::cos(yaw) > -0.1) {
        face(canvas, look, yaw, eyesShut);
        // The face's outline peaks at y = -16. This patch spans -18 to 0 and has no outline, so it
        // hides that line, which would otherwise cross the bare scalp.
        if (bald) canvas.ellipse({0, -9}, 16, 9).fill(shaded(look.skin));
        if (!bald) fringe(canvas, look, yaw);
    }
    canvas.arc({0, 0}, 16.5, -2.5, -1.75).arc({0, 0}, 16.5, -1.5, -1.25).stroke(WHITE.alpha(0.25), 2);
    hat(canvas, look, yaw);
}

// Swings against the turn: in profile it is 8 to the left, tilted by 0.15 and a third narrower.
// Styles other than the three below draw nothing.
void drawMane(Canvas& canvas, const Look& look, double yaw) {
    const double turn = std::sin(yaw);
    const Canvas::Scope scope(canvas, {-turn * 8, 0}, turn * 0.15, {1 - turn * 0.35, 1});
    if (look.hairStyle == Hair::Long || look.hairStyle == Hair::Buns) {
        piece(canvas, "M-19 -4Q-24 24 -21 42L-12 38 -7 47 0 41 7 47 12 38 21 42Q24 24 19 -4Z", look.hair);
    } else if (look.hairStyle == Hair::Ponytail) {
        piece(canvas, "M-2 -20C-20 -38 -36 -16 -29 8Q-26 24 -31 36C-10 26 -14 0 -2 -20Z", look.hair);
    }
}

}  // namespace artgen
