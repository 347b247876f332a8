#pragma once

#include <array>

#include "base/Geometry.h"

namespace GameUtil {

/// The direction from one point to another in degrees: 0 is up, 90 right, up to 360; then `offset` is added.
float calculateRotateAngle(Vec2 from, Vec2 to, float offset = 0);
/// The same with 0 to the right.
float calculateRotateAngle2(Vec2 from, Vec2 to);
float calculateDist(Vec2 a, Vec2 b);
/// A point for each degree of a circle lying on the ground, clockwise from the right.
std::array<Vec2, 360> getCirclePosTbl(float radius);

}  // namespace GameUtil
