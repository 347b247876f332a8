#pragma once

#include <optional>

#include "base/Singleton.h"
#include "features/quests/mission/MissionVO.h"
#include "proto/round_mission.pb.h"
#include "runtime/events/EventArgs.h"

/// A new trial record has come.
DECLARE_EVENT(UPDATE_MISSION_TRIAL_VIEW);

/// The endless trial: a chain of rings, each a kill or collect task. A ring's `task_state` is a quest status.
class TrialModel : public Singleton<TrialModel> {
public:
    using Record = moxproto::m_round_mission_info_toc;

    void setTrialMission(const Record& record) { trialMission_ = record; }
    void setTrialMissionState(int state) { trialMission_.set_task_state(state); }
    void setTrialMissionProgress(int progress, int state);

    const Record& getTrialMission() const { return trialMission_; }
    bool hasTask() const { return trialMission_.task_id() != 0; }
    /// The ring as a line of the quest tracker; nothing without a task.
    std::optional<TrackerEntry> getTrialMissionInfo() const;

private:
    Record trialMission_;
};

inline TrialModel& trialModel() {
    return TrialModel::getInstance();
}
