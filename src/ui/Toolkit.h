#pragma once

#include "runtime/events/EventArgs.h"

class Node;

DECLARE_EVENT(WINDOWS_PRESS_KEY_C);

namespace ui {

/// Loads the common atlas, gives the runtime its tips, alerts and spinner, and registers the rule popup.
void init();

/// Takes a view off the screen, through the panel stack if it is on that.
void dismiss(Node& view);

}  // namespace ui
