#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// Asks for today's recharge in diamonds and the states of the recharge-return rewards.
DECLARE_EVENT(REQUEST_ACTIVITY_RECHARGE_INFO);
/// Claims the recharge-return reward of this id.
DECLARE_EVENT(REQUEST_ACTIVITY_RECHARGE_FETCH, int64_t);
