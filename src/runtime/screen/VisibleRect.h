#pragma once

#include "base/Geometry.h"

/// The visible part of the world space and its points.
namespace VisibleRect {

Rect getVisibleRect();
Size size();
float width();
float height();
/// The scale of the main screen's parts: on a screen narrower than the design they are drawn smaller as a whole.
float hudScale();

Vec2 center();
Vec2 left();
Vec2 right();
Vec2 top();
Vec2 bottom();
Vec2 leftTop();
Vec2 rightTop();
Vec2 leftBottom();
Vec2 rightBottom();

}  // namespace VisibleRect

namespace Display {

/// The factor at which a picture of the design size just fits the screen.
float scale();

}  // namespace Display
