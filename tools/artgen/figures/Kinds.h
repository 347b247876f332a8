/*
 * Hands out the tables of figure kinds, people and creatures, that findFigureKind searches.
 */
#pragma once

#include <span>

#include "artgen/figures/Rig.h"

namespace artgen {

std::span<const FigureKind> personKinds();
std::span<const FigureKind> creatureKinds();

}  // namespace artgen
