#pragma once

#include "runtime/events/EventArgs.h"

/// The day's consumption, claims or gifts have changed.
DECLARE_EVENT(UPDATE_DAILYCONSUME_INFO);
