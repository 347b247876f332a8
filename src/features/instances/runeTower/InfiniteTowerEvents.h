/*
 * Defines what the tower's skill and result panels are opened with, and ties TowerSkill to its
 * panel event so that requests are typed.
 */
#pragma once

#include "features/instances/runeTower/InfiniteTowerModel.h"
#include "runtime/events/EventArgs.h"

struct TowerSkill {
    int64_t sid = 3001;
    bool open = false;  ///< it is active
    TowerFloor unlockedBy{1, 1};
};

/// How a challenge ended.
struct TowerResult {
    static constexpr int64_t DEFAULT_EXIT_TIME = 99;

    bool is_win = false;
    TowerFloor floor{};
    int64_t exit_time = DEFAULT_EXIT_TIME;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_INFINITE_SKILL_VIEW, TowerSkill);
