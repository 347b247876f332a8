#pragma once

#include "base/Singleton.h"
#include "features/quests/mission/MissionVO.h"

/// What quests tell and ask other features, which fill these in their `init`. Call them through `callHook`.
struct MissionHooks : Singleton<MissionHooks> {
    // --- Guidance, which decides what follows each moment of a quest
    std::function<void(const MissionPtr&)> hookMissionAccept;
    std::function<void(const MissionPtr&)> hookMissionCanCommit;
    std::function<void(int64_t missionId)> hookMissionFinish;
    /// What to run in place of the link of a quest in progress; empty for none.
    std::function<std::function<void()>(int64_t missionId)> getMissionLinkCallback;
    /// Takes the idle nudge away.
    std::function<void()> removeGuideAni;
    /// False while the tracker is folded, or another pointer is shown: there is no idle nudge then.
    bool isGuideShow = true;
    /// True while a panel waits for the player's answer.
    bool STOP_AUTO_DO_MISSION = false;

    // --- What decides whether a tip row counts
    /// The first or the second recharge has been made.
    std::function<bool()> hasRecharged;
    std::function<bool()> isOpenServerActRunning;
    std::function<int64_t(int64_t worshipType)> getLeftWorshipByType;
};

inline MissionHooks& missionHooks() {
    return MissionHooks::getInstance();
}
