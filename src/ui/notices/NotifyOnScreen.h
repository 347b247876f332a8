#pragma once

#include <string>

#include "base/Geometry.h"
#include "ui/text/HtmlUtil.h"

class Node;

struct ToastOptions {
    float holdSeconds = 1.3f;  ///< the whole time on screen, rising included
    std::string bgImage;
    Node* parent = nullptr;  ///< the alert layer unless given
    Size bgSize;
    bool clearOthers = false;
};

/// The client's short notices.
namespace NotifyOnScreen {

/// A toast in rich text, which rises below the middle of the screen. At most two show at once.
void add(const Markup& markup, const ToastOptions& options = {});
/// Has the usual toast's backdrop decoded ahead, and again whenever it has been let go, for as long as the process
/// runs: in the world any message may bring a toast, and the first one stood without its backdrop while a thread
/// decoded it, as a panel's button's answer that showed one did.
void holdBackdropAhead();
/// Removes the toasts that were added with `clearOthers`.
void clearMapDes();
/// A small line at the lower left.
void showInfo(const Markup& markup);
void showBroadcast(const Markup& markup);

/// The lane, in world space, in which toasts of that size on the screen rise over the parent; the screen keeps it for
/// them.
Rect laneWish(const Node& parent, Size toast);
/// That of the usual toast over the alert layer, drawn at its scale.
Rect laneWish();
/// The place in a lane where a toast of the usual size comes in.
Rect lowestPlace(const Rect& lane);

}  // namespace NotifyOnScreen
