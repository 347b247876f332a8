#pragma once

#include "runtime/events/EventArgs.h"

/// The smelting window.
FEATURE_EVENT(PANEL, OPEN_CLOSE_SMELT_VIEW);
/// The choice of target or consumed item changed; the smelting page redraws.
DECLARE_EVENT(UPDATE_SMELT_VIEW);
