#pragma once

#include <functional>

class Node;

namespace ui {

/// What a window does with the back key: true answers it (the window closed, or it keeps the key from what lies
/// behind, as a question that only its buttons end does), false lets it go on to the window behind.
using BackKeyAnswer = std::function<bool()>;

/// The back key goes to the frontmost window that answers it: the one drawn on top, whatever order the windows opened
/// in. A window takes part while it is shown, and the panels of the stack as their top one, which closes (or does what
/// its `closeByBackKey` says). When none answers, the key goes on, and the game asks whether to leave.
void answerBackKey(Node& window, BackKeyAnswer answer);

/// A window beside the panels (a tip, a picker, a layer that a touch outside closes) that the back key closes as its
/// close button would.
void closeOnBackKey(Node& view, std::function<void()> close);

/// The window that the back key would go to first; null when it would go on to the question whether to leave. For
/// tests and tools, which ask it without pressing the key.
Node* backKeyWindow();

}  // namespace ui
