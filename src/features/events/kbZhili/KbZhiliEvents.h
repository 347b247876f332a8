#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// The berserk-power level that the role holds, 0 for none, as the server last said.
struct RageLevel {
    int64_t level = 0;
};
DECLARE_EVENT(UPDATE_KUANGBAOZHILI_VIEW, RageLevel);
