/*
 * Draws the things that stand on a map, each as a picture cropped to its ink together with its
 * foot, the point that is set on the map. Each prop function hands its drawing to drawProp, which
 * puts the origin at the foot, so heights are negative and shadows lie around y = 0. Parts are
 * painted from back to front, later ones covering earlier ones. Where a seed is taken, it starts
 * the dice behind everything that varies.
 */
#include "artgen/maps/Props.h"

#include <cmath>
#include <functional>

#include "artgen/canvas/Dice.h"
#include "artgen/figures/Rig.h"
#include "artgen/theme/Theme.h"

namespace artgen {
namespace {

constexpr Colour BARK = rgb(0x5c4030), SNOW = rgb(0xecf2fa), SHADOW = rgb(0x081018), PILLAR = rgb(0xa02c22);

// `width` is shared equally between the two sides of the foot and `height` is the room above it;
// 32 pixels are added below for shadows and front edges. With 190 by 180 the foot is at (95, 180);
// if the ink begins at (20, 15), the cropped picture has its foot at (75, 165).
Prop drawProp(double width, double height, const std::function<void(Canvas&)>& draw) {
    constexpr double BELOW = 32;
    const Point foot{std::round(width / 2), std::round(height)};
    Canvas canvas(static_cast<int>(width), static_cast<int>(height + BELOW));
    {
        // The inner block ends the shift of origin before the ink is measured and cropped.
        const Canvas::Scope scope(canvas, foot);
        draw(canvas);
    }
    const Box inked = canvas.inked();
    return {canvas.cropped(inked), foot - inked.at(0, 0)};
}

void leafyTree(Canvas& canvas, Colour leaves, Dice& dice) {
    shade(canvas.path("M-13 3Q-5 -6 -6 -30L-20 -56 -14 -58 0 -40 12 -60 18 -56 6 -28Q5 -6 14 3Q0 7 -13 3Z"),
          {-14, -30, 28, 40}, BARK);
    struct Tier {
        Point centre;
        double rx, ry;
        Colour colour;
    };
    // From the widest and darkest tier to the smallest and brightest. Each sits higher and further
    // left than the last, which makes the light seem to come from the upper left.
    for (const Tier& tier : {Tier{{0, -74}, 44, 30, leaves.dark(0.5)},
                             {{-3, -80}, 39, 26, leaves.dark(0.22)},
                             {{-8, -88}, 29, 19, leaves},
                             {{-14, -95}, 16, 11, leaves.mix(rgb(0xf8f8b0), 0.28)}}) {
        canvas.ellipse(tier.centre, tier.rx, tier.ry).fill(tier.colour);
        for (int i = 0; i < 22; ++i) {
            // The stars sit between 0.6 and 1.05 of the way to the tier's rim, so they break up
            // the ellipse's smooth outline. On the lowest tier their size runs from 11.7 to 16.1.
            const Point way = polar(dice.between(0, 2 * PI), dice.between(0.6, 1.05));
            const double size = dice.between(0.22, 0.32) * tier.rx + 2;
            canvas.star(tier.centre + Point{way.x * tier.rx, way.y * tier.ry}, 7, size, size * 0.76, i)
                .fill(tier.colour.light(dice.between(0, 0.07)));
        }
    }
}

void pine(Canvas& canvas, bool snowy, Dice& dice) {
    const Colour needles = rgb(0x2c6048).light(dice.between(0, 0.08));
    shade(canvas.rect({-5, -30, 10, 33}, 3), {-5, -30, 10, 33}, BARK);
    // Built from the bottom up, so that each tier overlaps the one below. Tier 0 is at -20 in full
    // size; tier 3 is at -92 with 0.4 of the width and 0.79 of the height.
    for (int tier = 0; tier < 4; ++tier) {
        const Canvas::Scope scope(canvas, {dice.between(-2, 2), -20.0 - tier * 24}, 0,
                                  {1 - tier * 0.2, 1 - tier * 0.07});
        shade(
            canvas.path("M0 -52Q16 -18 46 -4L30 -3 32 4 16 1 10 9 0 3 -10 9 -16 1 -32 4 -30 -3 -46 -4Q-16 -18 0 -52Z"),
            {-40, -40, 80, 48}, needles);
        // Snow belongs inside the loop: the next tier then covers the upper part of it.
        if (snowy)
            canvas.path("M0 -53Q14 -22 36 -9L20 -11 14 -5 4 -12 -8 -4 -16 -10 -40 -6Q-16 -19 0 -53Z")
                .fill(Paint::linear({-20, 0}, {30, 0}, {{0, SNOW}, {1, rgb(0xa8bcd8)}}));
    }
}

void palm(Canvas& canvas, Dice& dice) {
    const Point crown{dice.between(-16, 16), -92};
    // The middle of the trunk bends away from the side to which the crown leans. The narrower
    // second stroke leaves 1.5 pixels of the dark one showing on either side.
    canvas.curve({}, {-crown.x * 0.4, -50}, crown).stroke(BARK.dark(0.5), 11).stroke(BARK.light(0.22), 8);
    for (int frond = 0; frond < 8; ++frond) {
        const Canvas::Scope scope(canvas, crown, 0, {frond % 2 ? -1.0 : 1.0, 1});
        // The whole-number division gives fronds 0 and 1 the same base angle, and likewise each
        // later pair, while the outer scope mirrors the odd one. The angles go 0.6, 0.08, -0.44,
        // -0.96 before the random part.
        const Canvas::Scope turned(canvas, {}, 0.6 - frond / 2 * 0.52 + dice.between(-0.1, 0.1));
        shade(canvas.path("M0 0Q26 -24 54 8L42 3 38 7 31 0 26 4 19 -1 13 3Z"), {0, -14, 50, 22}, rgb(0x508c38));
    }
}

void branch(Canvas& canvas, Point from, double angle, double length, Dice& dice) {
    const Point to = from + polar(angle, length);
    canvas.line({from, to}).stroke(rgb(0x2c2020), length * 0.26).stroke(rgb(0x483630), length * 0.1);
    // A twig shorter than 13 is still drawn but does not fork. Each fork keeps at most 0.76 of the
    // length, so the recursion ends: from 40 the twigs are five forks away from the trunk at the
    // most.
    if (length < 13) return;
    for (double side : {-1, 1})
        branch(canvas, to, angle + side * dice.between(0.25, 0.75), length * dice.between(0.58, 0.76), dice);
}

void crystals(Canvas& canvas, Dice& dice) {
    const Colour colour = rgb(0x50c0e0).mix(rgb(0xa068e8), dice.between(0, 1));
    canvas.glow({0, -16}, 70, 46, colour.alpha(0.4));
    // The nearly upright crystal comes last, so it stands in front. It is also the tallest, at
    // 81.5 against 54 and 59 for the leaning ones.
    for (double lean : {-0.6, 0.5, -0.05}) {
        const Canvas::Scope scope(canvas, {lean * 14, 4}, lean);
        const double size = 84 - std::abs(lean) * 50;
        drawShape(canvas, {-size / 2, -size, size, size}, "crystal", colour);
    }
}

// `eaves` and `ridge` are heights with the ridge the smaller number, and `half` is half the width
// at the eaves. The tips reach 14 further out and 13 higher than the eaves' corners, which gives
// the upturned ends.
void roof(Canvas& canvas, double half, double eaves, double ridge, Colour tiles) {
    const double crest = half - 44;
    // The outline is needed twice, to fill and to clip. Without the stated return type the lambda
    // would return a Canvas by value rather than the one being drawn on.
    const auto slope = [&]() -> Canvas& {
        return canvas.polygon({{-crest, ridge},
                               {crest, ridge},
                               {half - 26, (ridge + eaves) / 2 + 4},
                               {half - 6, eaves - 17},
                               {half + 14, eaves - 16},
                               {half, eaves - 3},
                               {half - 30, eaves},
                               {30 - half, eaves},
                               {-half, eaves - 3},
                               {-half - 14, eaves - 16},
                               {6 - half, eaves - 17},
                               {26 - half, (ridge + eaves) / 2 + 4}});
    };
    slope()
        .stroke(tiles.dark(0.8), 3)
        .fill(Paint::linear({0, ridge}, {0, eaves},
                            {{0, tiles.dark(0.3)}, {0.75, tiles.light(0.12)}, {1, tiles.dark(0.1)}}));
    {
        // The clip holds only within this scope. The ridge's raised ends, drawn further down, lie
        // outside the slope and would be cut off.
        const Canvas::Scope scope(canvas);
        slope().clip();
        // Joints start closer together at the ridge than they end at the eaves, so they fan out
        // with the roof. With half = 100 the crest is 56, and the joint ending at 50 starts at 28.
        for (double x = -half; x <= half; x += 11)
            canvas.curve({x * crest / half, ridge}, {x * 0.88, (ridge + eaves) / 2 + 8}, {x, eaves});
        canvas.stroke(tiles.dark(0.55), 2.2);
        for (double y = ridge + 12; y < eaves; y += 12) canvas.line({{-half, y}, {half, y}});
        canvas.stroke(BLACK.alpha(0.12), 1);
    }
    canvas.line({{-half - 13, eaves - 16},
                 {-half, eaves - 3},
                 {30 - half, eaves},
                 {half - 30, eaves},
                 {half, eaves - 3},
                 {half + 13, eaves - 16}});
    canvas.line({{-crest - 9, ridge - 11}, {-crest, ridge}, {crest, ridge}, {crest + 9, ridge - 11}})
        .stroke(tiles.dark(0.75), 7)
        .stroke(GOLD.dark(0.15), 3.5);
}

void facade(Canvas& canvas, Box wall) {
    canvas.rect(wall).fill(Paint::down(wall, {{0, rgb(0x584838)}, {0.45, rgb(0xd8c8a8)}, {1, rgb(0xc0b090)}}));
    // Setting the lowest bit makes the number odd, so that there is a middle bay for the door, and
    // at least 1 on a narrow wall. A wall of 250 has 4 whole bays, which become 5 of 50 each.
    const int bays = static_cast<int>(wall.w / 56) | 1;
    const double width = wall.w / bays;
    for (int bay = 0; bay < bays; ++bay) {
        const bool door = bay == bays / 2;
        // The door reaches the foot of the wall; a window takes 0.45 of the wall's height. Both
        // start 16 below its top.
        const Box opening =
            Box{wall.x + bay * width, wall.y + 16, width, door ? wall.h - 16 : wall.h * 0.45}.inset(door ? 7 : 12, 0);
        canvas.rect(opening).fill(door ? PILLAR.dark(0.4) : rgb(0xf0c070)).stroke(BARK.dark(0.3), 2.5);
        for (double part : {0.25, 0.5, 0.75}) {
            // A door gets just its middle cross, a window three bars each way.
            if (!door || part == 0.5)
                canvas.line({opening.at(part, 0), opening.at(part, 1)})
                    .line({opening.at(0, part), opening.at(1, part)})
                    .stroke(BARK.dark(0.3), 1.2);
        }
    }
    // One post more than there are bays, so both ends of the wall have one.
    for (int post = 0; post <= bays; ++post)
        shade(canvas.rect({wall.x + post * width - 4, wall.y, 8, wall.h}), wall, PILLAR);
}

}  // namespace

Prop treeProp(Tree tree, uint64_t seed) {
    return drawProp(190, 180, [&](Canvas& canvas) {
        Dice dice(seed);
        const double size = dice.between(0.82, 1.08);
        // Scaling about the foot leaves the tree standing on the same spot at any size.
        const Canvas::Scope scope(canvas, {}, 0, {size, size});
        canvas.glow({10, 0}, 66, 28, SHADOW.alpha(0.5));
        switch (tree) {
            case Tree::Broadleaf:
                return leafyTree(canvas, rgb(0x488c3c).mix(rgb(0x80a038), dice.between(0, 0.7)), dice);
            case Tree::Blossom: return leafyTree(canvas, dice.chance(0.7) ? rgb(0xf0a0b8) : rgb(0xe07838), dice);
            case Tree::Pine:
            case Tree::SnowPine: return pine(canvas, tree == Tree::SnowPine, dice);
            case Tree::Palm: return palm(canvas, dice);
            case Tree::Charred: return branch(canvas, {}, -PI / 2, 40, dice);
            case Tree::Crystal: return crystals(canvas, dice);
        }
    });
}

Prop rockProp(Colour colour, double size, bool snowy, uint64_t seed) {
    return drawProp(size * 4, size * 2.4, [&](Canvas& canvas) {
        Dice dice(seed);
        // Corners are given in units of `size`, and each is shifted by up to 0.13 of it either
        // way. Every corner is computed once and shared by the faces that meet there, so no gaps
        // open between them.
        const auto near = [&](double x, double y) {
            return Point{x + dice.between(-0.13, 0.13), y + dice.between(-0.13, 0.13)} * size;
        };
        const double tall = dice.between(0.85, 1.35);
        const Point left = near(-1, 0.05), shoulder = near(-0.8, -0.7 * tall), peak = near(-0.1, -1.2 * tall),
                    back = near(0.7, -0.85 * tall);
        const Point right = near(1, 0), front = near(0.1, 0.32), knee = near(0.05, -0.55 * tall);
        colour = colour.dark(dice.between(0, 0.16));
        canvas.glow({size * 0.2, 0}, size * 1.6, size * 0.7, SHADOW.alpha(0.55));
        // The whole outline is filled dark first. The two faces painted next leave the right-hand
        // side uncovered, and that remains as the face in shade.
        canvas.polygon({left, shoulder, peak, back, right, front}).stroke(colour.dark(0.65), 2).fill(colour.dark(0.42));
        canvas.polygon({left, shoulder, knee, front})
            .fill(Paint::linear(shoulder, front, {{0, colour}, {1, colour.dark(0.3)}}));
        canvas.polygon({shoulder, peak, back, knee}).fill(snowy ? SNOW : colour.light(0.18));
    });
}

Prop flowerProp(Colour grass, uint64_t seed) {
    return drawProp(70, 36, [&](Canvas& canvas) {
        constexpr Colour PETALS[] = {rgb(0xf8f4e0), rgb(0xf8d850), rgb(0xe888b0), rgb(0xa0a0f0)};
        Dice dice(seed);
        // Picked once, so all seven flowers of a patch have the same colour.
        const Colour petals = dice.pick(PETALS);
        for (int i = 0; i < 7; ++i) {
            const Point root{dice.between(-22, 22), dice.between(-9, 9)}, bloom = root + Point{dice.between(-3, 3), -8};
            canvas.line({root + Point{-5, -6}, root, bloom})
                .line({root, root + Point{5, -5}})
                .stroke(grass.dark(0.3), 1.4);
            canvas.star(bloom, 5, 3.4, 2).fill(petals);
        }
    });
}

Prop fissureProp(Colour lava, uint64_t seed) {
    return drawProp(180, 40, [&](Canvas& canvas) {
        Dice dice(seed);
        canvas.glow({}, 84, 30, lava.alpha(0.3));
        Point from{-60, dice.between(-12, 12)};
        // The crack swells and then thins out again. Six steps of 14 to 24 from -60 end it between
        // 24 and 84, within the radius of its glow.
        for (double width : {1.0, 2.0, 3.2, 2.6, 1.8, 1.0}) {
            const Point to{from.x + dice.between(14, 24), dice.between(-11, 11)};
            // The third point is a short spur beyond the joint. As the next piece starts at `to`
            // and not at the spur, the crack seems to fork there.
            canvas.line({from, to, to + Point{dice.between(-6, 12), dice.between(-12, 12)}});
            canvas.stroke(lava.dark(0.4).alpha(0.6), width + 2).stroke(lava.light(0.25), width);
            from = to;
        }
    });
}

Prop pillarProp() {
    return drawProp(150, 170, [](Canvas& canvas) {
        canvas.glow({8, 0}, 52, 24, SHADOW.alpha(0.55));
        shade(canvas.chamfer({-26, -16, 52, 26}, 7), {-26, -16, 52, 26}, rgb(0xa09c94));
        const Box shaft{-15, -104, 30, 100};
        canvas.rect(shaft, 5).stroke(INK, 2).fill(
            Paint::across(shaft, {{0, PILLAR.dark(0.2)}, {0.3, PILLAR.light(0.15)}, {1, PILLAR.dark(0.6)}}));
        // The bands are wider than the shaft and drawn after it, so they appear to wrap around it
        // as foot and capital.
        for (Box band : {Box{-17, -22, 34, 8}, {-22, -110, 44, 11}}) shade(canvas.rect(band, 3), band, GOLD);
        canvas.glow({0, -122}, 46, 46, rgb(0xffa040).alpha(0.5));
        drawShape(canvas, {-18, -144, 36, 36}, "flame", rgb(0xf06820));
    });
}

Prop houseProp(double width, double depth, uint64_t seed) {
    constexpr double WALL = 66, PLINTH = 10;
    // The foot is the middle of the plot's front edge. The extra 120 leaves 60 on each side,
    // enough for the roof tips, 18 beyond the plot, and for the shadow, 26 beyond it.
    return drawProp(width + 120, depth + WALL + 60, [&](Canvas& canvas) {
        constexpr Colour TILES[] = {rgb(0x48607c), rgb(0x3c7068), rgb(0x585868), rgb(0xb07830)};
        // The eaves come to -68 while the wall's top is at -76, so the roof hangs 8 over the wall
        // and hides where they meet.
        const double half = width / 2, eaves = -PLINTH - WALL + 8;
        canvas.polygon({{-half, 0}, {-half + 12, 12}, {half + 26, 12}, {half + 26, -depth + 12}, {half, -depth}})
            .fill(SHADOW.alpha(0.28));
        shade(canvas.rect({-half, -depth, width, depth}).rect({-30, -2, 60, 9}), {-half, -40, width, 50},
              rgb(0xa09c94));
        facade(canvas, {-half + 14, -PLINTH - WALL, width - 28, WALL});
        // The dice serve only to pick the tiles, so houses of one size differ in nothing but the
        // roof's colour.
        roof(canvas, half + 4, eaves, eaves - depth * 0.8, Dice(seed).pick(TILES));
        for (double side : {-1, 1}) {
            const Point lantern{side * (half - 14), eaves + 18};
            canvas.glow(lantern, 24, 24, rgb(0xffa040).alpha(0.55));
            shade(canvas.ellipse(lantern, 8, 10), Box::around(lantern, 16, 20), rgb(0xf04828));
        }
    });
}

Prop wallProp(Colour stone, WallJoins joins) {
    constexpr double HEIGHT = 45, COURSE = 15;
    return drawProp(CELL_WIDTH * 2, CELL_HEIGHT + HEIGHT + 12, [&](Canvas& canvas) {
        // The top is the cell itself, raised by the height of the face. The block in the row below
        // has its top starting at -45 as seen from here, exactly where this one ends, so a run
        // towards the front closes without a gap.
        const Box face{-CELL_WIDTH / 2.0, -HEIGHT, CELL_WIDTH, HEIGHT},
            top{face.x, face.y - CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT};
        const Box shadow{face.x, 0, face.w, 22}, aside{face.x + face.w, -CELL_HEIGHT, 22, CELL_HEIGHT};
        if (!joins.right)
            canvas.rect(aside).fill(Paint::across(aside, {{0, SHADOW.alpha(0.45)}, {1, SHADOW.alpha(0)}}));
        // Only a block with open ground in front shows its face and throws a shadow forward.
        if (!joins.below) {
            canvas.rect(shadow).fill(Paint::down(shadow, {{0, SHADOW.alpha(0.45)}, {1, SHADOW.alpha(0)}}));
            canvas.rect(face).fill(Paint::down(face, {{0, stone.dark(0.25)}, {1, stone.dark(0.5)}}));
            for (int course = 0; course * COURSE < HEIGHT; ++course) {
                // Every second course is shifted by 15, half the distance of 30 between joints,
                // which gives the bond of the masonry. The three courses have their first joint at
                // 7, 22 and 7.
                const double y = face.y + course * COURSE, x = face.x + 7 + course % 2 * 15;
                canvas.rect({face.x, y, face.w, 1})
                    .rect({x, y, 1, COURSE})
                    .rect({x + 30, y, 1, COURSE})
                    .fill(stone.dark(0.68));
            }
        }
        canvas.rect(top).fill(stone.dark(0.06));
        canvas.rect({top.x, top.y, top.w, 1}).rect({top.x + 30, top.y, 1, top.h}).fill(stone.dark(0.2));
        // The dark front goes first and the light cap, 7 higher, overlaps its upper edge.
        const auto merlon = [&](Point at) {
            canvas.rect({at.x, at.y, 16, 9}).fill(stone.dark(0.38));
            canvas.rect({at.x, at.y - 7, 16, 8}).fill(stone.light(0.22));
        };
        // Battlements stand only along open edges, so none cross the walkway where two blocks
        // join.
        for (double x : {7.0, 37.0}) {
            if (!joins.above) merlon({top.x + x, top.y - 2});
            if (!joins.below) merlon({top.x + x, face.y - 9});
        }
        if (!joins.left) canvas.rect({top.x, top.y, 2, top.h}).fill(stone.dark(0.55));
        if (!joins.right) canvas.rect({top.x + top.w - 2, top.y, 2, top.h}).fill(stone.dark(0.55));
        // A block inside a vertical run has none at its back or front, so it gets one on each open
        // side instead.
        if (!joins.left && joins.above && joins.below) merlon({top.x + 1, top.y + 12});
        if (!joins.right && joins.above && joins.below) merlon({top.x + top.w - 17, top.y + 12});
    });
}

}  // namespace artgen
