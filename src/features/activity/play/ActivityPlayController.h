#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ActivityPlayView;
class ActivityDetailView;

/// The hub of the day's activities "精彩活动": opens its panel and the activity detail, and carries the activeness and
/// faction-mission requests and replies.
class ActivityPlayController : public Controller<ActivityPlayController> {
public:
    void init();

    static void m_faction_mission_info_tos();
    static void m_faction_mission_fetch_tos(int64_t id);
    static void m_faction_mission_finish_tos(int64_t id);
    /// The tier from 1.
    static void m_completion_reward_tos(int tier);

private:
    PanelOpener<ActivityPlayView> panel_;
    PanelOpener<ActivityDetailView> detail_;
};
