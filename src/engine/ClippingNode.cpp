/*
 * Confines a node's subtree to a region, using the same region to clip the drawing and to tell
 * whether a point is hidden: the content box until setPolygon gives a shape, and its convex pieces
 * from then on.
 */
#include "engine/ClippingNode.h"

#include "engine/render/Painter.h"

std::unique_ptr<ClippingNode> ClippingNode::create(Size size) {
    return make<ClippingNode>(size);
}

std::unique_ptr<ClippingNode> ClippingNode::createCircle(float radius) {
    auto node = create({2 * radius, 2 * radius});
    node->setCircle(node->getCenter(), radius);
    return node;
}

void ClippingNode::setCircle(Vec2 center, float radius) {
    setPolygon(maths::circle(center, radius));
}

void ClippingNode::setPolygon(const std::vector<Vec2>& corners) {
    shaped_ = true;
    pieces_ = maths::convexPieces(corners);
    pictureChanged();
}

void ClippingNode::drawTree(Painter& painter) {
    const auto body = [&] { Node::drawTree(painter); };
    if (shaped_) return painter.clipTo(pieces_, body);
    painter.clipTo(Rect({}, getContentSize()), body);
}

bool ClippingNode::clipsAt(Vec2 local) const {
    if (!shaped_) return !Rect({}, getContentSize()).contains(local);
    // A point within one piece is enough to be inside; with no pieces, every point is clipped.
    return std::ranges::none_of(pieces_, [local](const auto& piece) { return maths::convexContains(piece, local); });
}
