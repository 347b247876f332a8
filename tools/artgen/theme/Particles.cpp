/*
 * Turns a recipe into the XML property list of a particle emitter. A row of STYLES gives the
 * motion, the recipe gives colour, count, size and texture and may override gravity, and
 * particleFile() writes both out as one flat dictionary.
 */
#include <fmt/format.h>

#include <algorithm>

#include "artgen/theme/Kinds.h"

namespace artgen {
namespace {

struct Style {
    std::string_view name;
    double duration, life, angle, angleVariance, speed, gravity;
};

// A negative duration stands for an emitter that does not stop, while burst emits for 0.15 and is
// then spent.
constexpr double FOREVER = -1;
constexpr Style STYLES[] = {
    {"fall", FOREVER, 6, -90, 12, 110, -12},
    {"fountain", FOREVER, 1.6, 90, 25, 420, -600},
    {"burst", 0.15, 0.8, 90, 180, 220, -120},
};

}  // namespace

std::string particleFile(const Recipe& recipe) {
    // A recipe without a style gets fall; an unknown name throws before any text is built.
    const Style* style = std::ranges::find(STYLES, recipe.option("style", "fall"), &Style::name);
    if (style == std::end(STYLES)) throw std::runtime_error("no such particle style: " + recipe.option("style"));
    const Colour colour = recipe.colourOr(WHITE);
    const double size = recipe.number("size", 22);
    constexpr double SOURCE_ALPHA = 770, ONE_MINUS_SOURCE_ALPHA = 771;
    // Spreads are derived from the base values, so an edited style keeps its proportions: fall
    // lives 6 with a variance of 1.5, and a size of 22 varies by 7.33 and ends at 17.6.
    const std::pair<const char*, double> values[] = {
        {"emitterType", 0},
        {"maxParticles", recipe.number("count", 90)},
        {"duration", style->duration},
        {"particleLifespan", style->life},
        {"particleLifespanVariance", style->life / 4},
        {"angle", style->angle},
        {"angleVariance", style->angleVariance},
        {"speed", style->speed},
        {"speedVariance", style->speed / 3},
        {"gravityx", 0},
        {"gravityy", recipe.number("gravity", style->gravity)},
        {"sourcePositionVariancex", recipe.width / 2},
        {"sourcePositionVariancey", recipe.height / 2},
        {"startParticleSize", size},
        {"startParticleSizeVariance", size / 3},
        {"finishParticleSize", size * 0.8},
        {"rotationStartVariance", 40},
        {"rotationEndVariance", 180},
        {"startColorRed", colour.r},
        {"startColorGreen", colour.g},
        {"startColorBlue", colour.b},
        {"startColorAlpha", 1},
        {"finishColorRed", colour.r},
        {"finishColorGreen", colour.g},
        {"finishColorBlue", colour.b},
        {"finishColorAlpha", 0.2},
        {"blendFuncSource", SOURCE_ALPHA},
        {"blendFuncDestination", ONE_MINUS_SOURCE_ALPHA},
    };
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    // The table holds numbers alone, so one format serves them all; the texture name is a string
    // and is added after the loop.
    for (const auto& [key, value] : values) text += fmt::format("<key>{}</key><real>{:g}</real>\n", key, value);
    return text + fmt::format("<key>textureFileName</key><string>{}</string>\n</dict></plist>\n",
                              recipe.option("texture", "goods.png"));
}

}  // namespace artgen
