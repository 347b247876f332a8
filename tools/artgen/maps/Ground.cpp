/*
 * Paints the ground as a stack of layers, each a repeating texture with a grid that says how far
 * it covers each cell. The constructor builds the stack once from the terrain; painting a slice
 * lays the layers in that order and then shades the result. Textures, noise and cover are looked
 * up by the pixel's place in the whole map, so neighbouring slices join without a seam. The
 * terrain is kept by reference and must outlive the painter.
 */
#include "artgen/maps/Ground.h"

#include <algorithm>
#include <cmath>

#include "artgen/maps/Textures.h"

namespace artgen {
namespace {

constexpr Ground::Edge BLENDED{0.45f, 0.3f, 0}, TRODDEN{0.26f, 0.1f, 0.12f}, SHORE{0.16f, 0.03f, 0.5f},
    KERB{0, 0.015f, 0.42f};
// Used as a mask in place of a remainder, which holds only while TILE is a power of two.
constexpr int WRAP = TILE - 1;

/// `amount` is out of 256.
uint32_t blend(uint32_t from, uint32_t to, uint32_t amount) {
    // Red and blue are worked out in one multiplication: a channel times 256 needs at most 16
    // bits, so blue cannot spill into red. With 100, 200 and an amount of 64, a channel becomes
    // (100 * 192 + 200 * 64) / 256 = 125.
    const auto lanes = [=](uint32_t mask) {
        return ((from & mask) * (256 - amount) + (to & mask) * amount) >> 8 & mask;
    };
    return 0xff000000 | lanes(0xff00ff) | lanes(0xff00);
}

// `inside` is 0 on the edge, where both colours count half, and positive within the layer. With a
// softness of 0.3, an `inside` of 0.15 gives 0.5 + 0.15 / 0.6 = 0.75.
uint32_t layPixel(uint32_t under, uint32_t over, float inside, const Ground::Edge& edge) {
    constexpr float RIM_WIDTH = 0.13f;
    const float amount = std::clamp(0.5f + inside / (2 * edge.softness), 0.f, 1.f);
    const float rim = std::max(0.f, 1 - std::abs(inside) / RIM_WIDTH) * edge.rim;
    return blend(blend(under, over, static_cast<uint32_t>(amount * 256)), 0x141008, static_cast<uint32_t>(rim * 256));
}

}  // namespace

Ground::Ground(const Terrain& terrain) : terrain_(terrain) {
    struct Material {
        std::string_view letters;
        Canvas (*texture)(Colour);
        Colour colour;
        Edge edge;
    };
    const Climate& climate = terrain.climate();
    // The order is the order of painting. Water also runs under the planks of 'b', which are laid
    // over it later.
    const Material materials[] = {
        {",", grassTexture, climate.grass, BLENDED},
        {":", driftTexture, rgb(0xe0c484).mix(climate.earth, climate.name == "desert" ? 0.3 : 0.75), BLENDED},
        {"*", driftTexture, rgb(0xd8e2ee), BLENDED},
        {"=", soilTexture, climate.road, TRODDEN},
        {"~b", climate.molten ? lavaTexture : waterTexture, climate.water, SHORE},
        {"+", pavingTexture, climate.paving.dark(0.12), KERB},
        {"s", pavingTexture, climate.paving.light(0.08), KERB},
        {"b", plankTexture, rgb(0x946c40), KERB},
        {"X", soilTexture, rgb(0x100c14), TRODDEN},
    };
    // Full cover everywhere makes this layer overwrite whatever the slice held before.
    layers_.push_back(
        {soilTexture(climate.earth), KERB, std::vector<float>((terrain.columns() + 2) * (terrain.rows() + 2), 1)});
    for (const Material& material : materials) {
        auto cover = coverOf(material.letters, material.edge.wobble > 0);
        if (std::ranges::max(cover) > 0)
            layers_.push_back({material.texture(material.colour), material.edge, std::move(cover)});
    }
}

std::vector<float> Ground::coverOf(std::string_view letters, bool rounded) const {
    const auto has = [&](int column, int row) {
        return letters.find(terrain_.groundAt(column, row)) == std::string_view::npos ? 0.f : 1.f;
    };
    std::vector<float> cover;
    for (int row = -1; row <= terrain_.rows(); ++row) {
        for (int column = -1; column <= terrain_.columns(); ++column) {
            const float beside =
                has(column - 1, row) + has(column + 1, row) + has(column, row - 1) + has(column, row + 1);
            // The weights add up to exactly 1, which the quick path in lay() tests for. Along a
            // straight border the cells inside get 0.84375 and those outside 0.15625, so the cover
            // is still 0.5 on the border itself; only corners are rounded off.
            cover.push_back(rounded ? has(column, row) * 0.375f + beside * 0.15625f : has(column, row));
        }
    }
    return cover;
}

void Ground::lay(const Layer& layer, Canvas& slice, int left, int top) const {
    const int stride = terrain_.columns() + 2, right = left + slice.width();
    const auto& noise = clouds();
    for (int y = top; y < top + slice.height(); ++y) {
        // The cover is known at the cells' centres, and runs evenly from one to the next.
        const int row = (y + CELL_HEIGHT / 2) / CELL_HEIGHT;
        // Index 0 is the margin above the map, so y = 0 lies halfway between the margin and the
        // first row.
        const float down = static_cast<float>((y + CELL_HEIGHT / 2) % CELL_HEIGHT) / CELL_HEIGHT;
        const auto coverAt = [&](int column) {
            const float above = layer.cover[row * stride + column];
            return above + (layer.cover[(row + 1) * stride + column] - above) * down;
        };
        uint32_t* out = slice.row(y - top);
        const uint32_t* texture = layer.texture.row(y & WRAP);
        const float* wobble = &noise[((y + TILE / 3) & WRAP) * TILE];
        for (int x = left; x < right;) {
            const int column = (x + CELL_WIDTH / 2) / CELL_WIDTH, start = column * CELL_WIDTH - CELL_WIDTH / 2;
            const int end = std::min(start + CELL_WIDTH, right);
            const float from = coverAt(column), to = coverAt(column + 1), slope = (to - from) / CELL_WIDTH;
            if (from == 1 && to == 1) {
                for (; x < end; ++x) out[x - left] = texture[x & WRAP];
            }
            for (; x < end && (from > 0 || to > 0); ++x) {
                const float cover = from + slope * static_cast<float>(x - start);
                // The factor 4 * cover * (1 - cover) is 1 at half cover and 0 at none or full, so
                // noise shifts the edge but tears no holes in the middle.
                const float inside = cover - 0.5f + wobble[x & WRAP] * layer.edge.wobble * 4 * cover * (1 - cover);
                out[x - left] = layPixel(out[x - left], texture[x & WRAP], inside, layer.edge);
            }
            // Also steps over a span without any cover, where neither loop has moved x.
            x = end;
        }
    }
}

/// Broad patches of shade hide that the textures repeat.
void Ground::dapple(Canvas& slice, int left, int top) const {
    constexpr int STRETCH = 11;
    const auto& noise = clouds();
    for (int y = 0; y < slice.height(); ++y) {
        uint32_t* out = slice.row(y);
        const float* shade = &noise[((top + y) / STRETCH & WRAP) * TILE];
        for (int x = 0; x < slice.width();) {
            const int patch = (left + x) / STRETCH, end = std::min((patch + 1) * STRETCH - left, slice.width());
            const auto amount = static_cast<uint32_t>(std::clamp(14 + shade[patch & WRAP] * 24, 0.f, 64.f));
            for (; x < end; ++x) out[x] = blend(out[x], 0x0c1820, amount);
        }
    }
}

void Ground::paint(Canvas& slice, int left, int top) const {
    for (const Layer& layer : layers_) lay(layer, slice, left, top);
    dapple(slice, left, top);
}

}  // namespace artgen
