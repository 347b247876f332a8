#pragma once

#include "features/quests/mission/MissionVO.h"
#include "runtime/events/EventArgs.h"

struct MissionListChange {
    bool isInit = false;  ///< the whole list has come anew
};

struct AutoMissionStep {
    std::optional<int64_t> id;
    /// The tracker is to tap that quest's line.
    bool needclick = false;
};

struct CollectResult {
    std::optional<int64_t> collectId;
};

/// Also raised by a feature whose tracker entry has changed.
DECLARE_EVENT(MISSION_LIST_UPDATE, MissionListChange);
DECLARE_EVENT(AUTO_DO_MISSION, AutoMissionStep);
/// Something has been gathered in the main city.
DECLARE_EVENT(M_MONSTER_TOUCH_TOC, CollectResult);
/// A bounty has been finished or handed in at one stroke.
DECLARE_EVENT(SUCCESS_SWEP_UPDATA_VIEW);

// The quest that the panel is about; its NPC is the request's `npcid`.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MISSION_VIEW, MissionPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MISSION_ACCEPT_VIEW, MissionPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MISSION_TASK_LOOP_VIEW, MissionPtr);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CREATEGIFT_MISSION_VIEW, MissionPtr);
