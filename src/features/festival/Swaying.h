#pragma once

#include "engine/Action.h"

class Node;

namespace holiday {

/// The rocking of a falling petal or flake, for ever: its x and y axes turn to (0°, 0°), (-5°, -20°), (0°, 0°) and
/// (5°, 20°), 0.8 seconds each. It starts from the upright.
Action swaying();

/// Stands a recycled petal or flake upright again.
void standUpright(Node& node);

}  // namespace holiday
