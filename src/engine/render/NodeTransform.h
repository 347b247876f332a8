#pragma once

#include "base/Geometry.h"
#include "engine/Transform.h"
#include "engine/render/Maths.h"

/// A node's map to its parent's space, from its place: Node::getTransform's, here so that the painter, which asks it
/// of every node of every frame, works it out in place rather than through a call and a copy.
inline Transform transformOfPlace(Vec2 position, Vec2 anchor, Vec2 scale, Size size, float rotation, float skew) {
    Transform transform{.a = scale.x, .d = scale.y};
    if (rotation != 0 || skew != 0) {
        const Vec2 xAxis = maths::direction(-maths::radians(rotation + skew)) * scale.x;
        const Vec2 yAxis = maths::direction(maths::radians(90 - rotation)) * scale.y;
        transform = {xAxis.x, xAxis.y, yAxis.x, yAxis.y};
    }
    const Vec2 origin = position - transform.apply({anchor.x * size.width, anchor.y * size.height});
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}
