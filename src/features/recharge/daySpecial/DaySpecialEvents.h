#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// A shop that the player comes into or leaves, for the server to follow.
struct ShopVisit {
    int64_t shopid = 0;
};

DECLARE_EVENT(REQUEST_SHOP_ENTER, ShopVisit);
DECLARE_EVENT(REQUEST_SHOP_QUIT, ShopVisit);
