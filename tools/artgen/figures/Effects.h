#pragma once

#include "artgen/Recipe.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

struct EffectKind {
    std::string_view name;
    /// How far down its box the anchor lies: 0.5 for an effect about a point, more for one that stands on the ground.
    double anchor;
    /// Draws the moment `t`, from 0 up to 1, with the anchor at the origin.
    void (*draw)(Canvas&, Box, const Recipe&, double t);
};

/// Any kind of picture is an effect too, which bobs gently.
const EffectKind& effectKindOf(std::string_view name);

}  // namespace artgen
