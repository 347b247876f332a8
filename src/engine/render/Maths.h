#pragma once

#include <algorithm>
#include <numbers>
#include <span>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace maths {

constexpr float PI = std::numbers::pi_v<float>;

constexpr float radians(float degrees) {
    return degrees * PI / 180;
}

template <class T>
constexpr T interpolate(T from, T to, float fraction) {
    return from + (to - from) * fraction;
}

/// The unit vector that many radians anticlockwise from the right.
inline Vec2 direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

/// Positive when `point` lies to the left of the line from `from` to `to`.
constexpr float side(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

using Polygon = std::vector<Vec2>;

Polygon corners(const Rect& rect);
Polygon circle(Vec2 center, float radius);
/// Positive when the corners run anticlockwise.
float signedArea(std::span<const Vec2> polygon);
bool convexContains(std::span<const Vec2> convex, Vec2 point);
/// Cuts a polygon whose sides do not cross into convex pieces.
std::vector<Polygon> convexPieces(Polygon polygon);

}  // namespace maths
