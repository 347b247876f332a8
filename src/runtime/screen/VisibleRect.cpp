/*
 * Reads the stage's visible rect afresh on each call and derives sizes, scales and named points
 * from it, so nothing here goes stale when the window changes.
 */
#include "runtime/screen/VisibleRect.h"

#include <algorithm>

#include "engine/Stage.h"
#include "runtime/state/GameGlobal.h"

namespace VisibleRect {
namespace {

Vec2 pointAt(Vec2 share) {
    // The rect's origin counts: x = -160 with a width of 1600 puts the centre at 640.
    const Rect rect = getVisibleRect();
    return {rect.x + rect.width * share.x, rect.y + rect.height * share.y};
}

}  // namespace

Rect getVisibleRect() {
    return Stage::getInstance().getVisibleRect();
}
Size size() {
    return getVisibleRect().size();
}
float width() {
    return size().width;
}
float hudScale() {
    return std::min(1.f, width() / GameGlobal::designResolutionW);
}
float height() {
    return size().height;
}

Vec2 center() {
    return pointAt(anchor::CENTER);
}
Vec2 left() {
    return pointAt(anchor::LEFT);
}
Vec2 right() {
    return pointAt(anchor::RIGHT);
}
Vec2 top() {
    return pointAt(anchor::TOP);
}
Vec2 bottom() {
    return pointAt(anchor::BOTTOM);
}
Vec2 leftTop() {
    return pointAt(anchor::TOP_LEFT);
}
Vec2 rightTop() {
    return pointAt(anchor::TOP_RIGHT);
}
Vec2 leftBottom() {
    return pointAt(anchor::BOTTOM_LEFT);
}
Vec2 rightBottom() {
    return pointAt(anchor::BOTTOM_RIGHT);
}

}  // namespace VisibleRect

float Display::scale() {
    // The tighter axis decides: 960 x 720 against 1280 x 720 gives min(0.75, 1) = 0.75.
    return std::min(VisibleRect::width() / Stage::DESIGN_SIZE.width, VisibleRect::height() / Stage::DESIGN_SIZE.height);
}
