/*
 * Serves two kinds of data to the hub's screens. The static getters work out activities, dungeons,
 * tasks and red-dot counts from the tables and live states at each call, so nothing there needs
 * refreshing. The activeness and the faction missions are kept instead, as the server last
 * reported them, and each update stores its data before it emits its signal. The reward tiers are
 * built once with the singleton, and their order matters, because a tier's place in the list is
 * the number that claims and the claim history use.
 */
#include "features/activity/play/ActivityPlayModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "config/CellFormats.h"
#include "config/derived/Activities.h"
#include "config/derived/Instances.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/util/Rewards.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/activeTaskRewards.h"

namespace {

/// The key of the main-screen icon that opens the hub.
constexpr const char* ACTIVITY_PLAY_MODEL_HUB_ICON = "activity";

// A reward slot holding 0 is skipped in both lists together, so rewardList[i] and numList[i] keep
// describing the same reward.
std::vector<ActiveRewardTier> buildTiers() {
    std::vector<ActiveRewardTier> tiers;
    for (const auto row : gameconfig::activeTaskRewards()) {
        ActiveRewardTier tier{.proceeds = row.proceeds()};
        for (int n = 1; n <= 4; ++n) {
            if (row.reward(n) == 0) continue;
            tier.rewardList.push_back(row.reward(n));
            tier.numList.push_back(row.num(n));
        }
        tiers.push_back(std::move(tier));
    }
    // Ascending score fixes the numbering: the tier at index i is tier i + 1 in fetch_history.
    std::ranges::stable_sort(tiers, {}, &ActiveRewardTier::proceeds);
    return tiers;
}

// Empty when the server has listed no state for the activity. An empty optional is unequal to any
// state, so isRunning answers false for such an id.
std::optional<ActivityState> stateOf(int64_t activityId) {
    const auto found = dataGlobal().actlist_list.find(activityId);
    if (found == dataGlobal().actlist_list.end()) return std::nullopt;
    return found->second;
}

config::TimeOfDay now() {
    return config::parseTime(GameUtil::getServerTimeOfDay(gameGlobal().serverTime));
}

/// The place of a timed activity in the list: running ones by level, then those whose window holds now, those still
/// to come today and those already over, each by start time.
auto timedOrder(const config::TimeOfDay& time) {
    return [time](const gameconfig::activityRow& row) {
        if (ActivityPlayModel::isRunning(row.id())) return std::tuple{0, row.level(), config::TimeOfDay{}, row.id()};
        // Both ends of the window count as inside. At 12:00 a window of 11:30 to 12:30 gives 1,
        // one starting at 20:00 gives 2 and one of 08:00 to 09:00 gives 3. The id settles equal
        // start times.
        const int group = row.startTime() <= time && time <= row.endTime() ? 1 : row.startTime() > time ? 2 : 3;
        // Both returns must have the same tuple type, so the level, which does not matter here, is
        // filled with a typed zero.
        return std::tuple{group, int64_t{0}, row.startTime(), row.id()};
    };
}

int64_t remainingEntries(int64_t mapId) {
    return DungeonModel::getInstance().getFBRemainNum(mapId);
}

}  // namespace

ActivityPlayModel::ActivityPlayModel() : tActiveReward(buildTiers()) {}

bool ActivityPlayModel::isRunning(int64_t activityId) {
    return stateOf(activityId) == ACTIVITY_STATE_RUNNING;
}

std::vector<ActivityPlayModel::DungeonRow> ActivityPlayModel::getEveryDayFBInfo() {
    std::vector<DungeonRow> rows = gameconfig::everyDayFBInfo2();
    // With isMerge set the opening day hides nothing. Otherwise a row with opendays 99 stays out
    // until day 99 itself.
    if (!gameGlobal().isMerge) {
        const int64_t day = GameUtil::getFewDaysAfterOpenSever();
        std::erase_if(rows, [day](const DungeonRow& row) { return row.opendays() > day; });
    }
    // False sorts before true, so dungeons with entries left lead, each half by id: ids 1 (none
    // left) and 2 (one left) come out as 2, 1.
    std::ranges::stable_sort(rows, {}, [](const DungeonRow& row) {
        return std::pair{remainingEntries(row.mapid()) == 0, row.id()};
    });
    return rows;
}

std::optional<ActivityPlayModel::DungeonRow> ActivityPlayModel::getEveryDayFBInfoByMapId(int64_t mapId) {
    return gameconfig::everyDayFBInfo().find(mapId);
}

std::vector<ActivityPlayModel::ActivityRow> ActivityPlayModel::getActivityInfoByActId(int kind) {
    std::vector<ActivityRow> rows = gameconfig::activitytable2()[kind];
    if (kind != TIMING) return rows;
    // A row's times are read from their text, so each row's place is found once and not at every comparison.
    const auto order = timedOrder(now());
    // The index sits second in the pair, so it breaks ties and leads back to the row after
    // sorting. decltype does not evaluate its operand, so an empty list is not read here.
    std::vector<std::pair<decltype(order(rows.front())), size_t>> places;
    places.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) places.emplace_back(order(rows[i]), i);
    std::ranges::sort(places);
    std::vector<ActivityRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& place : places) sorted.push_back(rows[place.second]);
    return sorted;
}

std::optional<ActivityPlayModel::ActivityRow> ActivityPlayModel::getActivityInfoById(int64_t id) {
    return gameconfig::activity().find(id);
}

std::vector<ActivityPlayModel::TaskRow> ActivityPlayModel::getActiveTaskInfo() {
    std::vector<TaskRow> rows;
    for (const auto row : gameconfig::activeTaskInfo()) rows.push_back(row);
    std::ranges::sort(rows, {}, [](const TaskRow& row) { return row.id(); });
    return rows;
}

std::optional<ActivityPlayModel::TaskRow> ActivityPlayModel::getActiveTaskInfoById(int64_t id) {
    return gameconfig::activeTaskInfo().find(id);
}

// The two lists run parallel: the count at an index belongs to the item id at that index.
std::pair<std::vector<int64_t>, std::vector<int64_t>> ActivityPlayModel::getGiftById(int64_t giftId) {
    std::pair<std::vector<int64_t>, std::vector<int64_t>> lists;
    for (const auto& item : GameUtil::getGiftById(giftId)) {
        lists.first.push_back(item.typeid_);
        lists.second.push_back(item.num);
    }
    return lists;
}

bool ActivityPlayModel::getFetchHistoryById(int tier) const {
    return std::ranges::find(tFetchHistory, tier) != tFetchHistory.end();
}

// Rebuilds everything from the record except tComletions, which is merged into. The lists and the
// reward flag must be complete before the icon and the signal at the end, since listeners read
// them back through the getters.
void ActivityPlayModel::updateActivnessData(const ActivenessRecord& record) {
    hasActivityReward = false;
    nActivessScore = record.cmpl_score;
    tFetchHistory = record.fetch_history;
    tUndoInfo.clear();
    tFinishInfo.clear();
    nTotalActScore = 0;
    for (const TaskCompletion& completion : record.completions) {
        // Stored before the table lookup, so even an unknown task's progress can be read, and a
        // task absent from a later record keeps its last value.
        tComletions[completion.id] = completion.progress;
        // A task newer than the table counts for nothing.
        const auto row = getActiveTaskInfoById(completion.id);
        if (!row) continue;
        (completion.progress >= row->total_num() ? tFinishInfo : tUndoInfo).push_back(*row);
        // Adds what the task is worth when complete, whatever its progress: 3 times at 20 each
        // adds 60 even at 2 of 3.
        nTotalActScore += row->total_num() * row->proceeds();
    }
    std::ranges::stable_sort(tFinishInfo, {}, &TaskRow::sort);
    std::ranges::stable_sort(tUndoInfo, {}, &TaskRow::sort);
    tAllInfo = tUndoInfo;
    tAllInfo.insert(tAllInfo.end(), tFinishInfo.begin(), tFinishInfo.end());
    // Stops at the first tier that is reached and unclaimed. A score equal to the tier's counts as
    // reached.
    for (size_t i = 0; i < tActiveReward.size() && !hasActivityReward; ++i)
        hasActivityReward =
            tActiveReward[i].proceeds <= nActivessScore && !getFetchHistoryById(static_cast<int>(i + 1));
    // The flag is the inverse: the icon counts as clicked when no reward waits.
    MainUIModel::getInstance().setLightonClicked(ACTIVITY_PLAY_MODEL_HUB_ICON, !hasActivityReward);
    ActivityIcons::refresh({ACTIVITY_PLAY_MODEL_HUB_ICON});
    update_activeness_data.emit();
}

void ActivityPlayModel::setFactionMissionList(std::vector<FactionMissionEntry> list) {
    factionMissionList = std::move(list);
    update_factionmission_data.emit();
}

// The argument is a tab number and not a Kind: 2 means the daily dungeons here, while EVERYDAYFB
// is 3 and yields 0.
int ActivityPlayModel::getTipNum(int kind) {
    // The count needs no order: sorting would read every row's times again at each comparison, and the main screen's
    // red dot asks often.
    if (kind == 1)
        return static_cast<int>(std::ranges::count_if(gameconfig::activitytable2()[TIMING],
                                                      [](const ActivityRow& row) { return isRunning(row.id()); }));
    if (kind == 2)
        return static_cast<int>(std::ranges::count_if(
            getEveryDayFBInfo(), [](const DungeonRow& row) { return remainingEntries(row.mapid()) > 0; }));
    return 0;
}
