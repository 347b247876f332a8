#pragma once

class Node;

namespace heirloom {
/// The feature's red badge "N" at the node's top right, made once and then shown or hidden.
void showBadge(Node& node, bool shown);
}  // namespace heirloom
