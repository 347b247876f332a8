#pragma once

#include <string>

#include "base/Geometry.h"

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
void add(const std::string& markup, const ToastOptions& options = {});
/// Removes the toasts that were added with `clearOthers`.
void clearMapDes();
/// A small line at the lower left; rich text if it begins with "<".
void showInfo(const std::string& text);
void showBroadcast(const std::string& markup);

}  // namespace NotifyOnScreen
