#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "tables/activeTaskInfo.h"
#include "tables/activity.h"
#include "tables/everyDayFBInfo.h"
#include "ui/model/BaseModel.h"

/// One reward tier of the activeness: the score that reaches it and what it gives.
struct ActiveRewardTier {
    int64_t proceeds = 0;
    std::vector<int64_t> rewardList;  ///< the first is a gift
    std::vector<int64_t> numList;
};

struct TaskCompletion {
    int64_t id = 0;
    int64_t progress = 0;
};

/// What the server reports of the activeness.
struct ActivenessRecord {
    int64_t cmpl_score = 0;
    std::vector<int> fetch_history;  ///< the numbers of the tiers claimed, from 1
    std::vector<TaskCompletion> completions;
};

struct FactionMissionEntry {
    enum Status { IN_PROGRESS = 0, CLAIMABLE = 1, CLAIMED = 2 };
    int64_t id = 0;
    int status = IN_PROGRESS;
    int64_t cur_progress = 0;
    int64_t max_progress = 0;
};

/// The hub of the day's activities: the timed activities and the daily dungeons with their red-dot counts, derived
/// afresh from the tables and the live states on every call, and the activeness and the faction missions that the
/// server reports.
class ActivityPlayModel : public BaseModel, public Singleton<ActivityPlayModel> {
public:
    enum Kind { TIMING = 1, GENERAL = 2, EVERYDAYFB = 3 };
    using TaskRow = gameconfig::activeTaskInfoRow;
    using ActivityRow = gameconfig::activityRow;
    using DungeonRow = gameconfig::everyDayFBInfoRow;

    ActivityPlayModel();

    /// The daily dungeons open today, those with entries left first.
    static std::vector<DungeonRow> getEveryDayFBInfo();
    static std::optional<DungeonRow> getEveryDayFBInfoByMapId(int64_t mapId);
    /// The activities of one `actType`; the timed ones running first, then by their time window against now.
    static std::vector<ActivityRow> getActivityInfoByActId(int kind);
    static std::optional<ActivityRow> getActivityInfoById(int64_t id);
    /// Every task of the activeness, by id.
    static std::vector<TaskRow> getActiveTaskInfo();
    static std::optional<TaskRow> getActiveTaskInfoById(int64_t id);
    /// The item ids and counts of a gift, for the role's class and faction.
    static std::pair<std::vector<int64_t>, std::vector<int64_t>> getGiftById(int64_t giftId);
    static bool isRunning(int64_t activityId);

    const std::vector<ActiveRewardTier>& getActiveRewardInfo() const { return tActiveReward; }
    const std::vector<TaskRow>& getUnDoTaskList() const { return tUndoInfo; }
    const std::vector<TaskRow>& getFinishTaskList() const { return tFinishInfo; }
    const std::vector<TaskRow>& getAllTaskList() const { return tAllInfo; }
    int64_t getActivenessScore() const { return nActivessScore; }
    const std::map<int64_t, int64_t>& getCompletionList() const { return tComletions; }
    int64_t getTotalActScore() const { return nTotalActScore; }
    /// The numbers of the tiers claimed.
    const std::vector<int>& getFetchHistory() const { return tFetchHistory; }
    bool getFetchHistoryById(int tier) const;
    const std::vector<FactionMissionEntry>& getFactionMissionList() const { return factionMissionList; }

    void updateActivnessData(const ActivenessRecord& record);
    void setFactionMissionList(std::vector<FactionMissionEntry> list);

    /// 1: the running timed activities; 2: the listed daily dungeons with entries left; else 0.
    static int getTipNum(int kind);
    static int isNotice() { return getTipNum(1) + getTipNum(2); }
    bool lightonFunc() const { return hasActivityReward; }

    Signal<> update_activeness_data;
    Signal<> update_factionmission_data;

private:
    std::vector<ActiveRewardTier> tActiveReward;
    int64_t nActivessScore = 0;
    std::vector<int> tFetchHistory;
    std::map<int64_t, int64_t> tComletions;
    std::vector<TaskRow> tUndoInfo, tFinishInfo, tAllInfo;
    int64_t nTotalActScore = 0;
    bool hasActivityReward = false;
    std::vector<FactionMissionEntry> factionMissionList;
};
