#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

/// Roses that another player has given the role, as the server told it.
struct ReceivedFlowers {
    int64_t num = 0;
    /// 1: the giver is named; any other value is an anonymous gift.
    int32_t model = 1;
    std::string role_name{};
    int64_t role_id = 0;

    bool isNamed() const { return model == 1; }
};

/// An item that a holiday reward gave.
struct HolidayItem {
    int64_t typeId = 0;
    int64_t num = 0;
    bool bind = false;
};

/// The full-screen tip of what a holiday reward gave.
struct HolidayRewardTip {
    int type = 1;
    std::vector<HolidayItem> itemList{};
};

/// The NPC of the random-monster hunt that offers its instance.
struct RandomInstanceOffer {
    int64_t id = 0;
};

DECLARE_EVENT(NOTIFY_RECEIVE_FLOWER_VIEW, ReceivedFlowers);
DECLARE_PANEL_OPTIONS(OPEN_RECEIVE_FLOWER_ACTIVITY_VIEW, ReceivedFlowers);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_REWARD_FULLSCREEN_TIP, HolidayRewardTip);
DECLARE_EVENT(ALERT_ENTER_RANDOM_FB_VIEW, RandomInstanceOffer);
