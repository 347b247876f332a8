/*
 * Works out directions, distances and ground circles for points whose y grows upward.
 */
#include "game/util/Angles.h"

#include <numbers>

namespace GameUtil {
namespace {
constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
constexpr double GROUND_STRETCH = 1.8;
}  // namespace

float calculateRotateAngle(Vec2 from, Vec2 to, float offset) {
    // Passing x before y puts the zero at up: from (0, 0), the point (1, 0) gives 90 and (-1, 0)
    // gives -90, which becomes 270.
    const double degrees = std::atan2(double{to.x} - from.x, double{to.y} - from.y) / RADIANS_PER_DEGREE;
    // The offset comes after the wrap, so the result can leave 0 to 360: calculateRotateAngle2
    // gives -90 for straight up.
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees) + offset;
}

float calculateRotateAngle2(Vec2 from, Vec2 to) {
    return calculateRotateAngle(from, to, -90);
}

float calculateDist(Vec2 a, Vec2 b) {
    return a.distanceTo(b);
}

std::array<Vec2, 360> getCirclePosTbl(float radius) {
    std::array<Vec2, 360> points;
    for (int degree = 0; Vec2 & point : points) {
        // The negative angle runs clockwise. With radius 10 the points reach 18 sideways but 10 up
        // and down.
        const double angle = -degree++ * RADIANS_PER_DEGREE;
        point = {GROUND_STRETCH * radius * std::cos(angle), radius * std::sin(angle)};
    }
    return points;
}

}  // namespace GameUtil
