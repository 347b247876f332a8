#pragma once

#include "runtime/events/EventArgs.h"

/// Whether the beast fight's damage ranking is to be shown, or slid away behind its side button.
DECLARE_EVENT(NEWYEAR_MONSTER_INFO_VISIBLE, bool);
