#pragma once

#include <span>

#include "artgen/Recipe.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

using Painter = void (*)(Canvas&, Box, const Recipe&);

/// What the first word of a recipe names.
struct Kind {
    std::string_view name;
    Painter paint;
};

std::span<const Kind> frameKinds();
std::span<const Kind> controlKinds();
std::span<const Kind> tokenKinds();
std::span<const Kind> sceneryKinds();
std::span<const Kind> faceKinds();

/// Equal for icons that come out the same, as those of many items do.
std::string iconIdentity(const Recipe& recipe);
std::vector<std::string> digitGlyphs(const Recipe& recipe);
std::string particleFile(const Recipe& recipe);

}  // namespace artgen
