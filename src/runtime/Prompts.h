#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Singleton.h"

class Node;

/// What the runtime needs to say to the player. The toolkit fills these in; an unfilled one shows nothing. Texts are
/// plain: the toolkit shows them as they are.
struct Prompts : Singleton<Prompts> {
    struct Alert {
        std::string tag;
        std::string text;
        std::string confirmLabel;
        std::string cancelLabel;  ///< empty: one blue button, and nothing else dismisses the alert
        std::function<void()> onConfirm;
    };

    /// Why the server refused: its `reason`, or else the rich text that the error table has for the code.
    std::function<void(std::int64_t code, const std::string& reason)> showRefusal;
    /// A toast on the full-screen layer.
    std::function<void(const std::string& text)> showToast;
    /// Puts up an alert that removes itself when a button has run. The caller may remove the node earlier.
    std::function<Node*(const Alert& alert)> showAlert;
    /// Puts a turning spinner over a dimmed screen on the alert layer. The caller removes the node.
    std::function<Node*(float dimming)> showSpinner;
    /// Something asked for a panel that nobody opens.
    std::function<void()> panelMissing;
};
