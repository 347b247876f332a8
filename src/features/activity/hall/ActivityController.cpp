/*
 * Carries the server's join counts into ActivityModel and announces them. A full list replaces the
 * records and a push changes one; both handlers save first and dispatch ACTIVITY_LIST_UPDATE
 * afterwards, so listeners read the new counts. init also installs the functions through which the
 * quest tracker and the escort read those counts.
 */
#include "features/activity/hall/ActivityController.h"

#include "features/activity/hall/ActivityEvents.h"
#include "features/activity/hall/ActivityModel.h"
#include "features/activity/hall/ActivityView.h"
#include "features/quests/escort/EscortModel.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "proto/activity.pb.h"
#include "proto/activity.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(ActivityController)

namespace {

ActivityModel& activityControllerModel() {
    return ActivityModel::getInstance();
}

// Serves both the list's records and the single push, which share these three accessors.
template <class Record>
ActivityTimesRecord toRecord(const Record& record) {
    return {record.id(), record.join_times(), record.buy_times()};
}

void m_activity_list_toc(const moxproto::m_activity_list_toc& reply) {
    std::vector<ActivityTimesRecord> list;
    for (const auto& record : reply.actlist()) list.push_back(toRecord(record));
    activityControllerModel().saveActivityList(list);
    // The exchange hands over the old flag and clears it in one step, so the first list sends true
    // and later ones false.
    dispatchEvent<EventType::ACTIVITY_LIST_UPDATE>(
        {.isInit = std::exchange(activityControllerModel().firstList, false)});
}

void m_activity_addtimes_toc(const moxproto::m_activity_addtimes_toc& push) {
    activityControllerModel().updateActivityList(toRecord(push));
    dispatchEvent<EventType::ACTIVITY_LIST_UPDATE>({});
}

/// A line of the quest tracker for each activity that has entries left today.
MaybeEntry trackerLine(gameconfig::activitySortRow row) {
    // An activity without a record counts as joined 0 times, so it can have a line before the
    // server has listed it.
    const auto* record = activityControllerModel().getActivityInfoById(row.id());
    return getAcitivityDesc(row, record ? record->join_times : 0);
}

}  // namespace

void ActivityController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ACTIVITY_VIEW,
                   {.atlases = {"allPlist/activitycommon.plist", "allPlist/activity.plist"}});
    WorldEntry::ask(*this, {"m_activity_list_tos", send::m_activity_list_tos});
    onMessage(m_activity_list_toc);
    onMessage(m_activity_addtimes_toc);
    trackerRegistry().activities[TrackerRegistry::ACTIVITY] = trackerLine;
    // The escort counts its runs left today from the calendar's record of its activity.
    escortModel().getJoinTimes = [](int64_t activityId) -> int64_t {
        const auto* record = activityControllerModel().getActivityInfoById(activityId);
        return record ? record->join_times : 0;
    };
}
