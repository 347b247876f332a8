#pragma once

#include "base/Singleton.h"
#include "features/quests/mission/MissionVO.h"

/// Plays the main line: each step sends the role to the next thing to do. Guidance decides when to take one.
class AutoMission : public Singleton<AutoMission> {
public:
    /// One step, which waits for a fight to end unless it is forced. False when there was nothing to do.
    bool autoFindTarget(bool force = false);
    /// The role has outgrown automatic questing.
    static bool isAutoDoMissionLevelLimit();
    /// Sends the role to hand in the main quest if it is this one and finished.
    static bool isHaveFinishMainTaskByMissIdAndFindTaret(int64_t missionId = 10000128);

    /// Sees to it that a finished quest which hands itself in does so.
    static void handInIfDue(const MissionPtr& mission);
    /// Teleports or walks to the goal of a quest just accepted, if its row asks for that.
    static void setOutAfterAccepting(int64_t missionId);

    /// The quest that was last driven or tapped; the tracker highlights it.
    std::optional<int64_t> autoDoMissionId;
};

/// Short for the call that other features make.
inline bool autoFindTarget(bool force = false) {
    return AutoMission::getInstance().autoFindTarget(force);
}

/// Does nothing when it is so already.
void switchAutoFight(bool on);
