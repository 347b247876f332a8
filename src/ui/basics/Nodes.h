#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Shapes.h"
#include "engine/Sprite.h"

namespace ui {

enum class Direction { Vertical, Horizontal };

std::unique_ptr<Node> newNode(Size size = {});
std::unique_ptr<ColorLayer> newLayer(Color fill, Size size);
std::unique_ptr<Sprite> newSpr(std::string_view picture);
std::unique_ptr<NineSlice> new9Spr(std::string_view picture, Size size = {});
/// Whether a text from outside (a message's `show`, `res`, `picture` or `desc`) is a plain name: letters, digits, "_"
/// and "-", nothing that could leave the folder that it is put in.
bool isPlainName(std::string_view name);
/// The feature's own picture `folder` + `name` + `extension` that an outside text names, if it is a plain name of a
/// picture that exists; else nothing, and nothing is drawn.
std::optional<std::string> ownPicture(std::string_view folder, std::string_view name,
                                      std::string_view extension = ".png");
/// A sprite that runs through `pictures`, for ever or once and then removes itself.
std::unique_ptr<Sprite> newAnimation(const std::vector<std::string>& pictures, float secondsPerFrame, bool loop = true);

/// For a position that is computed. Fixed ones belong in the view's layout file.
template <class T>
T& addChild(Node& parent, std::unique_ptr<T> child, Vec2 position) {
    child->setPosition(position);
    return parent.addChild(std::move(child));
}

template <class T>
T& addChild(Node& parent, std::unique_ptr<T> child, Vec2 position, Vec2 anchorPoint, int zOrder = 0) {
    child->setAnchorPoint(anchorPoint);
    child->setPosition(position);
    return parent.addChild(std::move(child), zOrder);
}

template <class T>
T& addCentered(Node& parent, std::unique_ptr<T> child, int zOrder = 0) {
    return addChild(parent, std::move(child), parent.getCenter(), anchor::CENTER, zOrder);
}

inline bool isExist(const Handle<Node>& node) {
    return static_cast<bool>(node);
}
/// Does nothing for a node that is gone.
void removeSelf(const Handle<Node>& node);

/// Draws a part of the main screen at the scale of the screen's other parts, smaller on a narrower screen: from when
/// it enters the screen, and whenever the visible size changes while `follows` (if given) says so.
void drawAtHudScale(Node& node, std::function<bool()> follows = {});
/// The same for a view that opens on the main screen's layer beside the screen's parts, following a change of the
/// screen while it is shown; a view that covers the whole screen keeps its size and still covers it.
void drawBesideHudParts(Node& view);

void addTouchEvent(Node& node, TouchHandler handler);
/// Whether a touch has stayed close to where it began.
bool isTap(const Touch& touch);
/// Makes any node answer taps.
void onTap(Node& node, std::function<void()> action);

/// The name of what the two below lay behind a view, the size of the screen.
inline constexpr char BACKDROP[] = "backdrop";
/// Lays a blurred, darkened copy of the screen behind `view`, wherever that stands and however it is scaled.
void screenShotCreateBlurredSpr(Node& view);
/// The same with a plain black veil.
void dimScreenBehind(Node& view, uint8_t opacity = 150);

}  // namespace ui
