#pragma once

#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

/// A line of what a recycle yielded.
struct RecycleLine {
    std::string name;
    int64_t val = 0;

    bool operator==(const RecycleLine&) const = default;
};

/// A recycle reply has been handled.
DECLARE_EVENT(SELL_RECYCLE_SUCC);
