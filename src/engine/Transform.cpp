/*
 * Maps rectangles through an affine map and computes the map that undoes it.
 */
#include "engine/Transform.h"

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 center = apply(rect.center());
    // Absolute values keep turned or mirrored sizes positive: a quarter turn (a = d = 0, b = 1, c
    // = -1) makes 4 by 2 into 2 by 4.
    const float width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const float height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {center.x - width / 2, center.y - height / 2, width, height};
}

Transform Transform::inverse() const {
    constexpr float FAR_AWAY = 1e30f;
    const float determinant = a * d - b * c;
    if (determinant == 0) return {0, 0, 0, 0, FAR_AWAY, FAR_AWAY};
    const float k = 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}
