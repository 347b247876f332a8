#pragma once

#include "runtime/events/EventArgs.h"

/// The parts of its appearance that the role shows, `myRole().skin()`, have changed.
DECLARE_EVENT(MAY_UPDATE_MY_SKIN);
