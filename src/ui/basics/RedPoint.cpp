/*
 * Builds the badge and finds a node's badge again by its name. The functions that show or change
 * one go through cornerPointOf, which makes it when missing and places it anew at each call, so
 * after a node changes its size the badge moves only at the next call. Hiding keeps the badge as a
 * child.
 */
#include "ui/basics/RedPoint.h"

#include "ui/basics/Nodes.h"

namespace {

constexpr char NAME[] = "redPoint";
constexpr int64_t MAX_COUNT = 99;
constexpr int FONT_SIZE = 15;
constexpr Size SIZE_WITH_TEXT{25, 25};
constexpr float CORNER_INSET = 10;
constexpr int ABOVE_CONTENT = 100;

RedPoint& cornerPointOf(Node& node, ui::DotCorner corner = ui::DotCorner::TopRight) {
    auto* point = dynamic_cast<RedPoint*>(node.getChildByName(NAME));
    if (!point) point = &node.addChild(ui::newRedPoint(), ABOVE_CONTENT);
    // A node 80 by 60 gets its badge at (70, 50), or at (10, 50) for the left corner.
    const float x = corner == ui::DotCorner::TopLeft ? CORNER_INSET : node.getWidth() - CORNER_INSET;
    point->setPosition(x, node.getHeight() - CORNER_INSET);
    return *point;
}

}  // namespace

RedPoint::RedPoint(std::string text)
    : Sprite("#common/reddot.png"), numLabel_(ui::addCentered(*this, Label::create({}, FONT_SIZE))) {
    setName(NAME);
    setString(std::move(text));
}

void RedPoint::setString(std::string text) {
    // The size comes first, since the centre and the scale below are worked out from it.
    setContentSize(text.empty() ? getSpriteFrame().size : SIZE_WITH_TEXT);
    numLabel_.setPosition(getCenter());
    numLabel_.setString(std::move(text));
    // Text keeps within 22 of the 25 px: a label 44 wide is drawn at 0.5. The inner max avoids
    // dividing by the zero width of an empty label.
    numLabel_.setScale(std::min(1.f, (getWidth() - 3) / std::max(1.f, numLabel_.getWidth())));
}

void RedPoint::setCount(int64_t count) {
    setVisible(count > 0);
    setString(count > MAX_COUNT ? "99+" : std::to_string(count));
}

namespace ui {

std::unique_ptr<RedPoint> newRedPoint(std::string text) {
    return Node::make<RedPoint>(std::move(text));
}

void setRedPoint(Node& node, bool shown) {
    // Hiding makes no badge where none is showing.
    if (shown || hasRedPoint(node)) cornerPointOf(node).setVisible(shown);
}

void setRedPoint(Node& node, bool shown, std::string text, DotCorner corner) {
    if (!shown && !hasRedPoint(node)) return;
    RedPoint& point = cornerPointOf(node, corner);
    point.setString(std::move(text));
    point.setVisible(shown);
}

void changeRedPoint(Node& node, int64_t count) {
    cornerPointOf(node).setCount(count);
}

bool hasRedPoint(const Node& node) {
    const Node* point = node.getChildByName(NAME);
    return point && point->isVisible();
}

}  // namespace ui
