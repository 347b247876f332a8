/*
 * Turns boxes, lines, dots and outlines into flat-coloured fills. DrawNode collects convex corner
 * lists and paints them in the order of the calls, so later shapes cover earlier ones.
 */
#include "engine/Shapes.h"

#include "engine/render/Painter.h"

ColorLayer::ColorLayer(Color fill, Size size) : Node(size), fill_(fill) {}

std::unique_ptr<ColorLayer> ColorLayer::create(Color fill, Size size) {
    return make<ColorLayer>(fill, size);
}

void ColorLayer::draw(Painter& painter) {
    painter.fillRect({{}, getContentSize()}, fill_);
}

std::unique_ptr<DrawNode> DrawNode::create() {
    return make<DrawNode>();
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color, float width) {
    // The next step would divide by a length of zero.
    if (from == to) return;
    // For (0,0) to (10,0) with width 2, along is (1,0) and across (0,1), which gives corners at y
    // -1 and 1.
    const Vec2 along = (to - from) * (width / 2 / from.distanceTo(to));
    const Vec2 across(-along.y, along.x);
    shapes_.push_back({{from - across, to - across, to + across, from + across}, color});
    pictureChanged();
}

void DrawNode::drawDot(Vec2 center, float radius, Color color) {
    shapes_.push_back({maths::circle(center, radius), color});
    pictureChanged();
}

void DrawNode::drawRect(const Rect& rect, Color color, float width) {
    // The sides span just the inner height, so a translucent colour is not laid twice at the
    // corners: 10 by 10 with width 1 gets sides 8 high.
    const Rect inner = rect.grown(-width);
    drawSolidRect({rect.x, rect.y, rect.width, width}, color);
    drawSolidRect({rect.x, inner.top(), rect.width, width}, color);
    drawSolidRect({rect.x, inner.y, width, inner.height}, color);
    drawSolidRect({inner.right(), inner.y, width, inner.height}, color);
}

void DrawNode::drawSolidRect(const Rect& rect, Color color) {
    if (!rect.empty()) shapes_.push_back({maths::corners(rect), color});
    pictureChanged();
}

void DrawNode::draw(Painter& painter) {
    for (const Shape& shape : shapes_) painter.fillConvex(shape.corners, shape.color);
}
