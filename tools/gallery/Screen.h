#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"

class Node;

/// Reads and touches the screen as a player would.
namespace screen {

/// Visits the visible nodes in drawing order; `visit` answers whether to go on into the node's children.
void walkVisible(Node& node, const std::function<bool(Node&)>& visit);

/// The visible nodes with this text or layout name.
std::vector<Node*> findAll(std::string_view textOrName);
/// Every visible text in drawing order.
std::vector<std::string> texts(Node& root);

/// Of those that a finger can reach, the `which`th from 1, buttons before captions; null when there is none.
Node* findTappable(std::string_view textOrName, int which = 1);
std::string whyNotTappable(std::string_view textOrName, int which = 1);
void tap(Node& node);
/// Where a window that covers everything but lets some touches through takes a touch at `point` (an unfolded console
/// whose texts lie over it), taps beside everything, at a corner of the screen where that window lets the touch go on,
/// which moves it aside as such a touch does. False, and no tap, when no such window takes the touch there.
bool moveAsidePassingCover(Vec2 point);

}  // namespace screen
