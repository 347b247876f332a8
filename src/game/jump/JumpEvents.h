#pragma once

#include "config/CellValues.h"
#include "runtime/events/EventArgs.h"

/// Asks the jump router to follow a jump command.
DECLARE_EVENT(DO_CONFIG_EVENT, config::Jump);
