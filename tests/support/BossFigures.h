#pragma once

#include <optional>

#include "base/Geometry.h"
#include "engine/Node.h"
#include "game/animation/Animations.h"

/// Where the monster's figure that a boss tab's card or cell shows as its element "figure" stands on the screen: its
/// body and mount. None where the card shows no figure.
inline std::optional<Rect> bossFigureBox(const Node& card) {
    const Node* holder = card.getChildByName("figure");
    const auto* body = holder ? dynamic_cast<const Animations*>(holder->getChildByName("monsterFigure")) : nullptr;
    if (!body) return std::nullopt;
    return body->getWorldTransform().bounds(body->bodyBox());
}
