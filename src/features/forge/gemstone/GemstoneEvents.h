#pragma once

#include "runtime/events/EventArgs.h"

/// A gem has gone into the realm token.
DECLARE_EVENT(GEMSTONE_INLAY_SUCC);
