#pragma once

#include <memory>

class Node;

namespace ui {

/// Puts a window onto the alert layer, or onto `layer` where its opener names another, at that z-order. There it
/// stands in front of the floating windows for as long as it is shown, as an open panel does: the toasts and the
/// floating windows keep clear of what it shows (`ScreenRoom::standInFront`). Every window of the alert layer comes
/// through here: the alerts (`createAlertView`) and the views whose opener puts them on that layer (the item trace's
/// dialog, the developer console). The spinner is no window to read; the goods that fly into the bag fly under it all.
Node& addInFront(std::unique_ptr<Node> window, int zOrder = 0, Node* layer = nullptr);

}  // namespace ui
