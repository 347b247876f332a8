#pragma once

#include "runtime/events/EventArgs.h"

// The server has answered a recycle of thunder pieces.
DECLARE_EVENT(M_ROLE2_THUNDER_EQUIP_DIVIDE_TOC);
