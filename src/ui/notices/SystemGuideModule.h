#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Geometry.h"

class Node;
struct GuideTipOptions;

struct GuidePlacement {
    Vec2 offset{};
    /// In the view's space, in place of the node's middle.
    std::optional<Vec2> point{};
    /// The next touch removes the pointer.
    bool untilTouched = false;
};

/// Points at the right end of a standard button, where the hand hides no words.
inline constexpr GuidePlacement AT_BUTTON_END{.offset = {62, 8}};

/// Guide pointers that belong to a view.
namespace SystemGuideModule {

/// Points at a node from above all else in the view, so that no list cuts the bubble off. The pointer follows the node,
/// hides with it and goes with it. A node has one at most. `direction` is `GuideTipOptions::dir`.
Node& addGuideOnViewChild(Node& view, Node& node, std::string text, int direction = 2, GuidePlacement placement = {});
/// The same with a bubble of any kind, such as one whose words wrap.
Node& addGuideOnViewChild(Node& view, Node& node, GuideTipOptions options, GuidePlacement placement = {});
void removeGuideOnViewChild(Node& view, const Node& node);
/// The node's pointer, or null.
Node* currGuideObejct(Node& view, const Node& node);

}  // namespace SystemGuideModule

namespace ui {

/// Dims the screen but for a circle round its position. It takes no touches.
std::unique_ptr<Node> createClippingCircleNode();

}  // namespace ui
