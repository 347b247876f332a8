#pragma once

#include "runtime/events/EventArgs.h"

// The server has recycled faction pieces.
DECLARE_EVENT(FACTION_EQUIP_RECYCLE_SUCC);
