#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/Geometry.h"

class Node;

namespace GameUtil {

/// The glow that marks a button to be pressed, by default on its middle. A button carries one at most.
void addEffToBtn(Node& button, std::optional<Vec2> position = {}, float scaleX = 1, float scaleY = 1);
void removeEffFormBtn(Node& button);

/// The super-VIP badge, 80 x 20; empty for a level of 0 or less.
std::unique_ptr<Node> getSVipNode(int64_t level);

/// What a view on the window layer subtracts from its position to stay at the left edge of a narrow screen.
Vec2 getOffsetByScale();

}  // namespace GameUtil
