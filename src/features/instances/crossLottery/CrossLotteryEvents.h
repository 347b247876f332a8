#pragma once

#include "runtime/events/EventArgs.h"

/// Starts a recharge. The recharge feature hears it; until it is built, nobody does.
struct GoldBuy {
    int64_t goods_id = 0;
    bool isCross = false;
    int64_t rmb = 0;  ///< in yuan
};

DECLARE_EVENT(REQUEST_GOLD_BUY, GoldBuy);
