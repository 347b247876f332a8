/*
 * Keeps the join records by activity id and builds the lists that the hall shows. getConfigByType
 * builds a list for a kind, stores it and returns its length; the lookups by position then read
 * the stored list, so it has to be called first, and again once conditions may have changed.
 * Welfare and reward entries come from fixed tables filtered by each entry's own condition, the
 * calendar from the grouped activity rows. The last functions compare the role's grade with the
 * tier a map asks for, to choose its world boss.
 */
#include "features/activity/hall/ActivityModel.h"

#include "config/ActIconConstant.h"
#include "config/derived/Activities.h"
#include "features/activity/hall/ActivityEvents.h"
#include "features/activity/hall/ActivityHallHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/hongbao/HongBaoModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "tables/mapServerVO.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int RED_PACKET_LEVEL = 40;
// Used both as the entry's icon id and in its condition, which have to name the same icon.
constexpr int64_t INVESTMENT_ICON = 14;
constexpr int64_t WORLD_BOSS_ACTION = 178;
/// Below this tier the first world boss is the role's.
constexpr int WORLD_BOSS_TIER = 2;
/// Some panels are opened a moment later, once the hall's tap has run.
constexpr double LATER = 0.01;

// Drops the position it is called with: the panel opens the same way wherever the entry stands.
std::function<void(int)> opens(EventType event) {
    return [event](int) { openPanel(event); };
}

// With atPosition the panel's request carries the entry's position as its index, otherwise it is
// empty. All is captured by value, because the timer runs after the tap's handler has returned.
std::function<void(int)> opensLater(EventType event, bool atPosition = false) {
    return [event, atPosition](int position) {
        after(&ActivityModel::getInstance(), LATER, [event, atPosition, position] {
            openPanel(event, atPosition ? OpenCloseRequest{.index = position} : OpenCloseRequest{});
        });
    };
}

const std::vector<HallEntry>& welfareEntries() {
    using enum EventType;
    // Built on the first call and kept until the program ends, which lets the filtered lists hold
    // plain pointers into it.
    static const std::vector<HallEntry> entries{
        {.name = "设置",
         .icon = "#activity/4017.png",
         .iconname = "#activity/401701.png",
         .clickEventFunc = opens(OPEN_CLOSE_SETTING_PANEL)},
        {.name = "成就",
         .icon = "#activity/4014.png",
         .iconname = "#activity/401401.png",
         .activityiconid = 20,
         .clickEventFunc = opens(OPEN_CLOSE_ACHIEVEMENT_VIEW)},
        {.name = "排行榜",
         .icon = "#activity/4015.png",
         .iconname = "#activity/401501.png",
         .activityiconid = 21,
         .clickEventFunc = opens(OPEN_CLOSE_RANKING_VIEW)},
        {.name = "新手指南",
         .icon = "#activity/4012.png",
         .iconname = "#activity/401201.png",
         .clickEventFunc = opens(OPEN_CLOSE_NEWER_GUIDE_VIEW)},
        {.name = "公告",
         .icon = "#activity/4016.png",
         .iconname = "#activity/401601.png",
         .clickEventFunc = opens(OPEN_CLOSE_NOTICE_VIEW)},
        {.name = "联系GM",
         .icon = "#activity/4016.png",
         .iconname = "#activity/401601.png",
         .clickEventFunc = opens(OPEN_CLOSE_CONTACTGM_VIEW)},
    };
    return entries;
}

void openRedPackets(int) {
    // Level 39 gets the tip, level 40 the panel.
    if (myRole().level() < RED_PACKET_LEVEL) return ui::showTip("红包系统40级开放！");
    openPanel(EventType::OPEN_CLOSE_HONGBAO_VIEW);
}

void openSevenDays(int) {
    // A day of 0 or less opens the first tab, so the panel is not asked for a day that does not
    // exist.
    const int day = callHook(activityHallHooks().isHowDayIndex);
    openPanel(EventType::OPEN_CLOSE_SEVEN_DAYS_ACTIVITY_VIEW, {.index = day > 0 ? day : 1});
}

// An entry's index is its own number, not its place on the screen: with only 1, 6, 7 and 9 listed,
// entry 9 stands at position 4. The conditions run at each listing, so an entry comes and goes
// with the state they read.
const std::vector<HallEntry>& rewardEntries() {
    using enum EventType;
    static const std::vector<HallEntry> entries{
        {.index = 1,
         .name = "奖励大厅",
         .icon = "#activity/10001.png",
         .iconname = "#activity/1000101.png",
         .clickEventFunc = opens(OPEN_CLOSE_ONLINEREWARD_VIEW)},
        {.index = 2,
         .name = "七日活动",
         .icon = "#activity/10002.png",
         .iconname = "#activity/1000201.png",
         .clickEventFunc = openSevenDays,
         .enableOpenFunc = [] { return callHook(activityHallHooks().isHaveSevenDayActivity); },
         .lightOnFunc = [] { return callHook(activityHallHooks().isHaveSevenDayActivity); }},
        {.index = 3,
         .name = "激情开服",
         .icon = "#activity/4013.png",
         .iconname = "#activity/401301.png",
         .clickEventFunc = opens(OPEN_CLOSE_7_DAY_LOGIN_VIEW),
         .enableOpenFunc = [] { return callHook(activityHallHooks().isShowActOpenServer) && !gameGlobal().isMerge; }},
        {.index = 4,
         .name = "新服特惠",
         .icon = "#activity/10008.png",
         .iconname = "#activity/1000801.png",
         .clickEventFunc = opensLater(OPEN_CLOSE_XINFUTEHUI_VIEW),
         .enableOpenFunc = [] { return MainUIModel::getInstance().isIconOn(ActIconConstant::OPEN_SERVER_PACKAGE); },
         .lightOnFunc = [] { return true; }},
        {.index = 5,
         .name = "投资计划",
         .icon = "#activity/10004.png",
         .iconname = "#activity/1000401.png",
         .activityiconid = INVESTMENT_ICON,
         .clickEventFunc = opensLater(OPEN_CLOSE_INVESTMENT_PLAN_VIEW, true),
         .enableOpenFunc = [] { return MainUIModel::getInstance().getIconStatusById(INVESTMENT_ICON) != 0; }},
        {.index = 6,
         .name = "每日特惠",
         .icon = "#activity/10005.png",
         .iconname = "#activity/1000501.png",
         .activityiconid = 6,
         .clickEventFunc = opens(OPEN_CLOSE_DAYBARGIN_VIEW)},
        {.index = 7,
         .name = "每日特卖",
         .icon = "#activity/10006.png",
         .iconname = "#activity/1000601.png",
         .activityiconid = 6,
         .clickEventFunc = opens(OPEN_CLOSE_DAYSPECIAL_VIEW)},
        {.index = 8,
         .name = "充值返礼",
         .icon = "#activity/10007.png",
         .iconname = "#activity/1000701.png",
         .activityiconid = 6,
         .clickEventFunc = opensLater(OPEN_CLOSE_DAILY_RECHARGE_VIEW, true),
         .enableOpenFunc = [] { return callHook(activityHallHooks().hasDailyRechargeToClaim); }},
        {.index = 9,
         .name = "红包",
         .icon = "#activity/4018.png",
         .iconname = "#activity/401801.png",
         .clickEventFunc = openRedPackets,
         .lightOnFunc = [] { return !HongBaoModel::getInstance().getHongBaoOwnList().empty(); }},
        {.index = 10,
         .name = "分享",
         .icon = "#activity/4023.png",
         .iconname = "#activity/402301.png",
         .clickEventFunc = opens(OPEN_CLOSE_SHARE_VIEW),
         .enableOpenFunc = [] { return callHook(activityHallHooks().isHaveShareVersion); }},
    };
    return entries;
}

// An entry without a condition is always listed, and the order is kept. The result points into
// `entries`, which must therefore outlive it, as the static tables do.
std::vector<const HallEntry*> listed(const std::vector<HallEntry>& entries) {
    std::vector<const HallEntry*> shown;
    for (const HallEntry& entry : entries)
        if (!entry.enableOpenFunc || entry.enableOpenFunc()) shown.push_back(&entry);
    return shown;
}

}  // namespace

// Replaces everything: an id missing from the new list loses its record. If an id comes twice, the
// later record stays.
void ActivityModel::saveActivityList(const std::vector<ActivityTimesRecord>& list) {
    activity_list.clear();
    for (const auto& record : list) activity_list[record.id] = record;
}

void ActivityModel::updateActivityList(const ActivityTimesRecord& record) {
    // Creates the record when the id is new, so a push may come before any list has named the
    // activity.
    auto& kept = activity_list[record.id];
    kept.id = record.id;
    kept.join_times = record.join_times;
    kept.buy_times = record.buy_times;
}

// Null when there is no record. The pointer holds only until the next list clears the records, so
// read it at once and do not keep it.
const ActivityTimesRecord* ActivityModel::getActivityInfoById(int64_t id) const {
    const auto found = activity_list.find(id);
    return found == activity_list.end() ? nullptr : &found->second;
}

// The tab matters for the calendar alone, which is also what any kind other than welfare and
// reward gets. Each call replaces the stored list of its kind, so calendar entries fetched earlier
// must not be used after it.
size_t ActivityModel::getConfigByType(int kind, int tab) {
    if (kind == HALL_KIND_WELFARE) return (welfareOpenConfig = listed(welfareEntries())).size();
    if (kind == HALL_KIND_REWARD) return (rewardOpenConfig = listed(rewardEntries())).size();
    calendar_.clear();
    // An entry here is a group of rows, and its first row decides the tab. Empty groups are
    // skipped before front() is read.
    for (const auto& entry : gameconfig::activityplay2())
        if (!entry.empty() && entry.front().specificType() == tab) calendar_.push_back(entry);
    return calendar_.size();
}

// Positions count from 1, and one past the end gives null: in a list of four, 4 is the last and 5
// gives nothing.
const ActivityModel::CalendarEntry* ActivityModel::getCalendarEntry(int position) const {
    return nth(calendar_, position);
}

// Any kind but welfare reads the reward list; calendar entries have their own lookup above. nth
// yields a pointer to the stored pointer, hence the second step to the entry.
const HallEntry* ActivityModel::getConfigByTypeAndIndex(int kind, int position) const {
    const auto& list = kind == HALL_KIND_WELFARE ? welfareOpenConfig : rewardOpenConfig;
    const auto* entry = nth(list, position);
    return entry ? *entry : nullptr;
}

// All entries regardless of their conditions, and without touching the list stored for the
// lookups.
const std::vector<HallEntry>& ActivityModel::getAllWelfareOpenConfig() {
    return welfareEntries();
}

const std::vector<HallEntry>& ActivityModel::getAllRewardOpenConfig() {
    return rewardEntries();
}

// Below grade 2 the first matching row in table order is taken, whatever its map asks. From grade
// 2 on it is the row whose map asks for exactly the role's grade: at grade 3, maps asking for 0
// and 2 are passed over and the one asking for 3 is taken. Without such a row there is no boss.
std::optional<gameconfig::worldBossRow> ActivityModel::getWorldBossConfig() {
    std::vector<gameconfig::worldBossRow> rows;
    for (const auto row : gameconfig::worldBoss())
        if (row.npcActionType() == WORLD_BOSS_ACTION) rows.push_back(row);
    if (rows.empty()) return std::nullopt;
    if (myRole().grade() < WORLD_BOSS_TIER) return rows.front();
    for (const auto& row : rows)
        if (compareMyJinJieLevel(row.map_id()) == 0) return row;
    return std::nullopt;
}

// Gives 1 when the role is above the map's tier, 0 when level with it and -1 when below; a map
// missing from the table counts as tier 0. Compare the result with a number: an optional holding 0
// still tests as true.
std::optional<int> ActivityModel::compareMyJinJieLevel(int64_t mapId) {
    if (mapId == 0) return std::nullopt;
    const auto map = gameconfig::mapServerVO().find(mapId);
    const int64_t tier = map ? map->enter_reincarnation() : 0;
    return myRole().grade() > tier ? 1 : myRole().grade() == tier ? 0 : -1;
}

// A map missing from the table gives an empty name here, not the name of tier 0.
std::string ActivityModel::getJingJieLevelName(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map ? GameUtil::getFlyRaiseName(map->enter_reincarnation()) : "";
}
