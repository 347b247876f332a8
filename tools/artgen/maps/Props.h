#pragma once

#include "artgen/maps/Terrain.h"

namespace artgen {

/// A picture of something that stands on the map, drawn once and stamped many times.
struct Prop {
    Canvas picture;
    /// The point of the picture that touches the ground.
    Point foot;
};

Prop treeProp(Tree tree, uint64_t seed);
Prop rockProp(Colour colour, double size, bool snowy, uint64_t seed);
Prop flowerProp(Colour grass, uint64_t seed);
/// A glowing crack in the ground.
Prop fissureProp(Colour lava, uint64_t seed);
Prop pillarProp();
/// On a plot of the given size; the foot is the middle of its front edge.
Prop houseProp(double width, double depth, uint64_t seed);

/// Which of a wall cell's neighbours are wall too.
struct WallJoins {
    bool left, right, above, below;
};
/// The foot is the middle of the cell's lower edge.
Prop wallProp(Colour stone, WallJoins joins);

}  // namespace artgen
