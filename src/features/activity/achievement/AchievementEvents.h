#pragma once

#include <cstdint>
#include <vector>

#include "runtime/events/EventArgs.h"

/// One achievement's state as the server reports it.
struct AchievementStatus {
    int64_t classify_id = 0;
    int64_t achieve_id = 0;
    int reward_status = 0;
};

/// Empty after a whole info reply; the one record after an update or a claim.
DECLARE_EVENT(ACHIEVEMENT_INFO_CHANGED, std::vector<AchievementStatus>);
