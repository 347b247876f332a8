#pragma once

#include <cstdint>

#include "tables/skillVO.h"

class SceneElement;

/// Which skill the own role can and should use, and using it.
namespace Casting {

using Skill = gameconfig::skillVORow;

bool needsTarget(Skill skill);
bool isCooling(Skill skill);
bool lacksMana(Skill skill);

/// The best that is ready and worth using now, or else the normal attack, ready or not. An attack by hand uses only
/// the skills that have a switch.
std::optional<Skill> choose(bool byHand);

/// Asks the server, starts the cool-down and shows the cast at once.
void cast(Skill skill, SceneElement* target);

}  // namespace Casting
