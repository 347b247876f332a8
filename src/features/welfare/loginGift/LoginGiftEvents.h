#pragma once

#include <cstdint>
#include <string>

#include "runtime/events/EventArgs.h"

/// The gift that the server offers on logging in.
struct LoginGiftOffer {
    int64_t level = 0;  ///< the server's key of the gift, sent back with the claim
    std::string data;   ///< "item,count,bind|…"
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_LOGINGIFT_VIEW, LoginGiftOffer);
