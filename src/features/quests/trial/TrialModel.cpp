/*
 * Merges the server's short updates into the stored trial record and turns that record into a line
 * for the quest tracker.
 */
#include "features/quests/trial/TrialModel.h"

#include "features/quests/mission/tracker/TrackerEntries.h"

// Only these two values change; target, rounds and rewards stay those of the last full record.
void TrialModel::setTrialMissionProgress(int progress, int state) {
    trialMission_.set_progress(progress);
    setTrialMissionState(state);
}

std::optional<TrackerEntry> TrialModel::getTrialMissionInfo() const {
    const Record& ring = trialMission_;
    // The leading :: is needed: without it the name would find this method and not the free
    // function.
    return ::getTrialMissionInfo({.task_id = ring.task_id(),
                                  .task_state = ring.task_state(),
                                  .target_id = ring.target_id(),
                                  .progress = ring.progress(),
                                  .target_num = ring.target_num(),
                                  .current_round = ring.current_round(),
                                  .max_round = ring.max_round()});
}
