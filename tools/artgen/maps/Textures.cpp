/*
 * Paints the square ground tiles from two ingredients. Cloud noise, summed once in clouds from
 * five wrapping octaves, goes through fromNoise, which turns it into a base of shades; scatter
 * then strews small marks over some of these bases and repeats those that cross an edge. Paving
 * and planks are laid out instead in sizes that divide TILE. The seeds are fixed numbers, so the
 * colour is the one thing a caller varies.
 */
#include "artgen/maps/Textures.h"

#include <algorithm>
#include <cmath>

#include "artgen/canvas/Dice.h"

namespace artgen {
namespace {

/// Twice as fine downwards, as the ground is seen at a slant.
void addOctave(std::vector<float>& noise, int period, float strength) {
    // The knots form a grid that wraps: period 128 gives 4 columns and 8 rows, 64 pixels apart
    // downwards, and column 4 reads column 0 again. period must be an even divisor of TILE, or the
    // last cell would not meet the first.
    const int columns = TILE / period, rows = columns * 2;
    Dice dice(period);
    std::vector<float> knots(static_cast<size_t>(columns) * rows);
    for (float& knot : knots) knot = static_cast<float>(dice.between(-strength, strength));
    const auto knot = [&](int column, int row) { return knots[row % rows * columns + column % columns]; };
    // Flat at both ends, so no crease shows along the knots; a quarter of the way gives 0.156.
    const auto ease = [](int at, int span) {
        const float t = static_cast<float>(at % span) / static_cast<float>(span);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int column = x / period, row = y / (period / 2);
            const float u = ease(x, period);
            noise[y * TILE + x] +=
                std::lerp(std::lerp(knot(column, row), knot(column + 1, row), u),
                          std::lerp(knot(column, row + 1), knot(column + 1, row + 1), u), ease(y, period / 2));
        }
    }
}

/// A texture whose colour at each pixel follows from the noise there.
Canvas fromNoise(const auto& colourOf) {
    // colourOf runs 256 times here instead of once per pixel. Index 128 stands for noise 0, and
    // noise beyond the ends is clamped: 1.2 would give index 281 and gets the last shade.
    constexpr int SHADES = 256;
    uint32_t shades[SHADES];
    for (int i = 0; i < SHADES; ++i) {
        const Colour colour = colourOf(i * 2.0 / SHADES - 1);
        const auto byte = [](double channel) { return static_cast<uint32_t>(std::clamp(channel, 0.0, 1.0) * 255); };
        shades[i] = 0xff000000 | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
    }
    Canvas texture(TILE, TILE);
    const auto& noise = clouds();
    for (int y = 0; y < TILE; ++y) {
        uint32_t* row = texture.row(y);
        for (int x = 0; x < TILE; ++x)
            row[x] = shades[std::clamp(static_cast<int>((noise[y * TILE + x] + 1) * SHADES / 2), 0, SHADES - 1)];
    }
    return texture;
}

Canvas mottled(Colour colour, double strength) {
    return fromNoise([=](double noise) {
        return noise > 0 ? colour.mix(rgb(0xf0e8a0), noise * strength * 0.7) : colour.dark(-noise * strength);
    });
}

/// Outlines marks at random places; one near an edge is repeated beyond the opposite one.
void scatter(int count, double reach, uint64_t seed, const auto& mark) {
    // reach must cover the mark's farthest extent. With reach 8, a mark at x = 3 is drawn again at
    // 515, which is below 520, but not at -509. Each copy gets the dice in the same state, so the
    // repeats match.
    for (int i = 0; i < count; ++i) {
        Dice dice(scramble(seed) + i);
        const Point at{dice.between(0, TILE), dice.between(0, TILE)};
        for (double dx : {-TILE, 0, TILE}) {
            for (double dy : {-TILE, 0, TILE}) {
                const Point copy = at + Point{dx, dy};
                if (std::min(copy.x, copy.y) > -reach && std::max(copy.x, copy.y) < TILE + reach)
                    mark(copy, Dice(dice));
            }
        }
    }
}

void ripples(Canvas& texture, int count, Colour colour) {
    scatter(count, 40, 5, [&](Point at, Dice dice) {
        const double half = dice.between(8, 34);
        texture.curve(at - Point{half, 0}, at + Point{0, dice.between(-7, 5)}, at + Point{half, dice.between(-3, 3)})
            .stroke(colour, 1.3);
    });
}

}  // namespace

const std::vector<float>& clouds() {
    static const std::vector<float> noise = [] {
        std::vector<float> sum(TILE * TILE);
        // The strengths add up to 1.37, so a sum may pass 1 either way. addOctave adds to what is
        // there, which is why the vector starts out as zeroes.
        for (const auto& [period, strength] :
             {std::pair{128, 0.45f}, {64, 0.35f}, {32, 0.25f}, {16, 0.18f}, {4, 0.14f}})
            addOctave(sum, period, strength);
        return sum;
    }();
    return noise;
}

Canvas soilTexture(Colour colour) {
    Canvas texture = mottled(colour, 0.14);
    scatter(260, 8, 1, [&](Point at, Dice dice) {
        const double size = dice.between(0.8, 1.9) * dice.between(1, 2);
        texture.ellipse(at + Point{0.6, 1}, size, size * 0.6).fill(colour.dark(0.3));
        texture.ellipse(at, size, size * 0.6).fill(colour.light(dice.between(0.05, 0.25)));
    });
    return texture;
}

Canvas grassTexture(Colour colour) {
    Canvas texture = mottled(colour, 0.2);
    scatter(1100, 12, 2, [&](Point at, Dice dice) {
        // The three blades gather in one path that is filled after the loop, so a tuft has a
        // single colour.
        for (double lean : {-1, 0, 1}) {
            const Point root = at + Point{lean * 2, 0};
            texture.polygon({root - Point{1, 0}, root + Point{lean * 3 + dice.between(-2, 2), -dice.between(4, 9)},
                             root + Point{1, 0}});
        }
        texture.fill(dice.chance(0.5) ? colour.dark(0.22) : colour.mix(rgb(0xd8e878), 0.26));
    });
    return texture;
}

Canvas driftTexture(Colour colour) {
    Canvas texture =
        fromNoise([=](double noise) { return noise > 0 ? colour.light(noise * 0.25) : colour.dark(-noise * 0.1); });
    ripples(texture, 110, colour.dark(0.4).alpha(0.13));
    return texture;
}

Canvas waterTexture(Colour colour) {
    Canvas texture = fromNoise([=](double noise) {
        // Darkest where the noise is low. The light term is above zero only for noise between 0.04
        // and 0.16, which draws thin bright lines along one level of the clouds.
        return colour.dark(0.12 - noise * 0.12).light(std::max(0.0, 0.12 - std::abs(noise - 0.1) * 2));
    });
    ripples(texture, 70, WHITE.alpha(0.25));
    return texture;
}

Canvas lavaTexture(Colour colour) {
    return fromNoise([=](double noise) {
        // Both branches give the plain colour at crust 0.3, so there is no jump between them.
        // Noise 0 is yellow, and from about 0.45 either way the dark crust is complete.
        const double crust = std::min(1.0, std::abs(noise) * 2.2);
        return crust < 0.3 ? rgb(0xffd850).mix(colour, crust / 0.3) : colour.mix(rgb(0x701408), (crust - 0.3) / 0.7);
    });
}

Canvas pavingTexture(Colour colour) {
    constexpr int WIDTH = 64, HEIGHT = 32;
    Canvas texture = mottled(colour, 0.1);
    for (int row = 0; row < TILE / HEIGHT; ++row) {
        for (int column = -1; column < TILE / WIDTH; ++column) {
            // Odd rows shift by half a slab, so the slab in column -1 is the rest of the one that
            // column 7 pushes over the right edge. Both get the seed row * 64 + 7, hence the same
            // shade and crack.
            Dice dice(row * 64 + (column + TILE / WIDTH) % (TILE / WIDTH));
            const Box slab{(column + row % 2 * 0.5) * WIDTH, 1.0 * row * HEIGHT, WIDTH, HEIGHT};
            texture.rect(slab).fill(
                (dice.chance(0.5) ? colour.light(0.5) : colour.dark(0.5)).alpha(dice.between(0, 0.17)));
            texture.rect({slab.x + 2, slab.y + 1, WIDTH - 4, 1}).fill(WHITE.alpha(0.14));
            texture.rect(slab.inset(0.3), 3).stroke(colour.dark(0.6).alpha(0.36), 1.3);
            const Point crack = slab.at(dice.between(0.2, 0.8), 0);
            if (dice.chance(0.08))
                texture.line({crack, crack + Point{5, 9}, crack + Point{1, 14}, crack + Point{7, 22}})
                    .stroke(colour.dark(0.3), 0.8);
        }
    }
    return texture;
}

Canvas plankTexture(Colour colour) {
    constexpr int WIDTH = 16;
    Canvas texture = mottled(colour, 0.15);
    Dice dice(3);
    // 16 divides TILE, so the last plank ends exactly at the edge and the first one's gap follows
    // it.
    for (double x = 0; x < TILE; x += WIDTH) {
        texture.rect({x, 0, WIDTH, TILE}).fill(BLACK.alpha(dice.between(0, 0.18)));
        texture.rect({x, 0, 1.5, TILE}).fill(colour.dark(0.6));
    }
    return texture;
}

}  // namespace artgen
