#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// The role's super VIP standing, as the server last told it.
struct SuperVipInfo {
    int super_vip_level = 0;
    int64_t exp = 0;       ///< recharged diamonds counted towards the levels
    int64_t next_exp = 0;  ///< what the next level asks; 0 at the top
};

/// The answer to VipController::onRequestSuperVipInfo has come.
DECLARE_EVENT(GET_SUPER_VIP_INFO, SuperVipInfo);
