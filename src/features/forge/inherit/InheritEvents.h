#pragma once

#include "runtime/events/EventArgs.h"

/// The window in which one item's strengthening passes on to another.
FEATURE_EVENT(PANEL, OPEN_CLOSE_INHERIT_VIEW);
