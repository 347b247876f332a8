/*
 * Small value types for arithmetic on pixels and map cells. A Rect is put together from a Vec2
 * corner and a Size and hands its questions on to them: intersects builds the intersection, and
 * Size decides whether that is empty. Pixel types hold floats and convert whatever number types
 * they are given, while Cell stays in whole numbers.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <compare>

/// A point or offset in pixels; y grows upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes any mix of number types, so that `{column * 80, height / 2}` needs no casts.
    template <class X, class Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    constexpr Vec2(X xValue, Y yValue) : x(static_cast<float>(xValue)), y(static_cast<float>(yValue)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Compares the floats exactly, so two sums that should agree on paper may differ in their last
    // bits.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::hypot(x, y); }
    float distanceTo(Vec2 other) const { return (other - *this).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    requires std::is_arithmetic_v<W> && std::is_arithmetic_v<H>
    constexpr Size(W w, H h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;

    // One side at or below zero is enough, so a rectangle that grown has shrunk past nothing
    // counts as empty too.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

/// An axis-aligned rectangle given by its bottom left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Vec2 corner, Size extent) : x(corner.x), y(corner.y), width(extent.width), height(extent.height) {}
    template <class X, class Y, class W, class H>
    constexpr Rect(X left, Y bottom, W w, H h) : Rect(Vec2(left, bottom), Size(w, h)) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return size().empty(); }

    // All four edges belong to the rectangle, so a point on the border between two adjoining ones
    // lies in both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    // Two opposite corners are enough as the sides follow the axes, provided that r has no
    // negative width or height.
    constexpr bool contains(const Rect& r) const { return contains(r.origin()) && contains(Vec2(r.right(), r.top())); }
    // Rectangles that merely share an edge do not intersect, since their common part has no width
    // or no height.
    constexpr bool intersects(const Rect& other) const { return !intersection(other).empty(); }

    constexpr Rect intersection(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        // The clamp covers rectangles that lie apart: spans 0 to 10 and 15 to 20 give a left of 15
        // and a right of 10, and the -5 between them becomes a width of 0.
        return {left, bottom, std::max(0.f, std::min(right(), other.right()) - left),
                std::max(0.f, std::min(top(), other.top()) - bottom)};
    }
    // Covers the gap between the two as well. An empty rectangle still counts with its corner: a
    // default one united with one at 50, 50 starts at 0, 0.
    constexpr Rect united(const Rect& other) const {
        const float left = std::min(x, other.x);
        const float bottom = std::min(y, other.y);
        return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
    }
    /// Larger by `margin` on every side; a negative margin shrinks it.
    constexpr Rect grown(float margin) const {
        // The corner moves by one margin and the extent changes by two, which keeps the centre in
        // place.
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
};

/// A cell of the map grid; y grows downwards from the map's top row.
struct Cell {
    int x = 0;
    int y = 0;

    // Orders by x and then by y, following the order of the members.
    constexpr auto operator<=>(const Cell&) const = default;
};
