#pragma once

#include <functional>

class Node;

namespace ui {

/// Lets the back key close a view that stands beside the panels rather than among them (a tip, a picker, a layer that
/// a touch outside it closes): while the view is on the screen the key calls `close` and goes no further, so the
/// panels below, and the question whether to leave the game, hear nothing of it.
void closeOnBackKey(Node& view, std::function<void()> close);

}  // namespace ui
