#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "tables/activityplay.h"
#include "tables/worldBoss.h"
#include "ui/model/BaseModel.h"

struct ActivityTimesRecord {
    int64_t id = 0;
    int64_t join_times = 0;
    int64_t buy_times = 0;
};

/// An entry of the welfare hall or the reward square.
struct HallEntry {
    int index = 0;  ///< reward entries only: 1 to 10
    std::string name;
    std::string icon;
    std::string iconname;
    int64_t activityiconid = 0;
    /// Given the entry's position in the list as shown, from 1.
    std::function<void(int position)> clickEventFunc;
    std::function<bool()> enableOpenFunc{};
    std::function<bool()> lightOnFunc{};
};

/// How often the role has joined each activity, and the lists of the activity hall.
class ActivityModel : public BaseModel, public Singleton<ActivityModel> {
public:
    /// The rows of one activity of the calendar; the first says how it is shown.
    using CalendarEntry = std::vector<gameconfig::activityplayRow>;

    void saveActivityList(const std::vector<ActivityTimesRecord>& list);
    void updateActivityList(const ActivityTimesRecord& record);
    const ActivityTimesRecord* getActivityInfoById(int64_t id) const;

    /// Rebuilds and returns the list of a kind: the calendar's of a tab, or the entries that are listed now.
    size_t getConfigByType(int kind, int tab = 1);
    const CalendarEntry* getCalendarEntry(int position) const;
    /// In the list last built for the kind, from 1.
    const HallEntry* getConfigByTypeAndIndex(int kind, int position) const;
    static const std::vector<HallEntry>& getAllWelfareOpenConfig();
    static const std::vector<HallEntry>& getAllRewardOpenConfig();

    static std::optional<gameconfig::worldBossRow> getWorldBossConfig();
    /// Nothing for map 0; else the role's tier against the map's: 1 above, 0 equal, -1 below.
    static std::optional<int> compareMyJinJieLevel(int64_t mapId);
    static std::string getJingJieLevelName(int64_t mapId);

    /// Set until the first list of the run has come.
    bool firstList = true;

private:
    std::map<int64_t, ActivityTimesRecord> activity_list;
    std::vector<const HallEntry*> welfareOpenConfig;
    std::vector<const HallEntry*> rewardOpenConfig;
    std::vector<CalendarEntry> calendar_;
};
