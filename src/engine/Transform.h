#pragma once

#include "base/Geometry.h"

/// An affine map of the plane: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The smallest upright rectangle round the image of `rect`.
    Rect bounds(const Rect& rect) const;
    /// A map that flattens the plane has no inverse; the answer then sends every point far away.
    Transform inverse() const;
    bool isUpright() const { return b == 0 && c == 0; }
    bool operator==(const Transform&) const = default;

    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
};
