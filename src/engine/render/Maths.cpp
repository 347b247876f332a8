/*
 * Splits polygons into convex pieces by cutting ears, and tells area and containment from the sign
 * of `side`. `convexPieces` first turns the corners anticlockwise, because `isConvex` and `cutEar`
 * read a negative `side` as a dent. Each ear cut takes one corner from the polygon, so the loop
 * ends.
 */
#include "engine/render/Maths.h"

namespace maths {
namespace {

bool isConvex(const Polygon& anticlockwise) {
    const size_t count = anticlockwise.size();
    for (size_t i = 0; i < count; ++i) {
        if (side(anticlockwise[i], anticlockwise[(i + 1) % count], anticlockwise[(i + 2) % count]) < 0) return false;
    }
    return true;
}

/// Removes a corner whose triangle holds no other corner. Empty when there is none.
Polygon cutEar(Polygon& anticlockwise) {
    const size_t count = anticlockwise.size();
    for (size_t i = 0; i < count; ++i) {
        Polygon ear{anticlockwise[(i + count - 1) % count], anticlockwise[i], anticlockwise[(i + 1) % count]};
        const auto isInside = [&](Vec2 point) {
            // Points equal to the ear's own corners are left out, since `convexContains` counts
            // the border as inside.
            return std::ranges::count(ear, point) == 0 && convexContains(ear, point);
        };
        // A corner in line with its neighbours passes, as its flat triangle contains nothing.
        if (side(ear[0], ear[1], ear[2]) < 0 || std::ranges::any_of(anticlockwise, isInside)) continue;
        anticlockwise.erase(anticlockwise.begin() + static_cast<ptrdiff_t>(i));
        return ear;
    }
    return {};
}

}  // namespace

Polygon corners(const Rect& rect) {
    return {rect.origin(), {rect.right(), rect.y}, {rect.right(), rect.top()}, {rect.x, rect.top()}};
}

Polygon circle(Vec2 center, float radius) {
    // A radius of exactly 30 gets 24 corners, one of 6 gets 12.
    const int count = radius > 30 ? 48 : radius > 6 ? 24 : 12;
    Polygon polygon;
    for (int i = 0; i < count; ++i) polygon.push_back(center + direction(2 * PI * i / count) * radius);
    return polygon;
}

float signedArea(std::span<const Vec2> polygon) {
    float twice = 0;
    // Fans out from the first corner: a unit square sums 1 + 1, halved to 1.
    for (size_t i = 2; i < polygon.size(); ++i) twice += side(polygon[0], polygon[i - 1], polygon[i]);
    return twice / 2;
}

bool convexContains(std::span<const Vec2> convex, Vec2 point) {
    const float area = signedArea(convex);
    for (size_t i = 0; i < convex.size(); ++i) {
        // The area's sign makes the test hold for clockwise shapes too.
        if (side(convex[i], convex[(i + 1) % convex.size()], point) * area < 0) return false;
    }
    return area != 0;
}

std::vector<Polygon> convexPieces(Polygon polygon) {
    if (polygon.size() < 3) return {};
    if (signedArea(polygon) < 0) std::ranges::reverse(polygon);
    std::vector<Polygon> pieces;
    while (polygon.size() > 3 && !isConvex(polygon)) {
        Polygon ear = cutEar(polygon);
        // With no ear found, the rest goes out as one piece, uncut.
        if (ear.empty()) break;
        pieces.push_back(std::move(ear));
    }
    pieces.push_back(std::move(polygon));
    return pieces;
}

}  // namespace maths
