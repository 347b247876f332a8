#pragma once

#include "runtime/events/EventArgs.h"

/// The world asks for the battle pet on a map that summons it by itself.
DECLARE_EVENT(DO_SUMMON_ZHANSHEN);
