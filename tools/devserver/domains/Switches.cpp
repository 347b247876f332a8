#include "devserver/domains/Switches.h"

#include "base/Containers.h"
#include "config/codes/MergeActKinds.h"
#include "config/codes/OpenServerActKinds.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "proto/main_ui.pb.h"
#include "tables/competition.h"
#include "tables/hefu_all.h"
#include "tables/openServerActivity.h"
#include "tables/openServerPackageVO.h"
#include "tables/seven_day.h"

namespace devserver {
namespace {

using namespace ActIconConstant;

constexpr Id ALL[] = {
#define ACT_ICON(name, id) name,
#include "config/ActIcons.inc"
#undef ACT_ICON
};

/// What runs on every day of a young server.
constexpr Id ALWAYS[] = {
    MEI_RI_CHONG_ZHI,
    ICON_SINGLEPAY,
    RANKMART,
    LEI_JI_LIAN_CHONG,
    REBATE_ACTIVITY,
    XUNBAO,
    YUE_KA,
    TOU_ZI_JI_HUA,
    ICON_RUNETOWER,
    QINGDIAN_ACTIVITY,
    DAILYCONSUME,
    ICON_GIFTFASHION,
    ICON_ZHANLING,
    ICON_RIZAVOGJIANGSHI,
    ICON_JUHUASUANSELL,
    CDKEY,
    ICON_CROSS_WHEEL,
    ICON_XIANLVQIYUE,
    ICON_FASHIONSELL,
    ICON_SHENDUNACT,
    LOTTERY_TOWER,
    ICON_LUCKYWHEEL_ACT,
    ICON_HEGEMON_ACT,
    MISC_ACTIVITY,
};
/// The festival events, which run all year here.
constexpr Id FESTIVALS[] = {ICON_HOLIDAYCHEER, ICON_JIERIFASHIONSELL, ICON_JIERIFASHIONSELL2};
/// The events of a new server's first week, which belong to a server that has not merged: the opening events, whose
/// panel opens none of its kinds on a merged one, and the seven-day goals, whose rows are all of an unmerged server
/// (their `merge` is 0). A merged server's own week is that of the merge events.
constexpr Id FIRST_WEEK[] = {SERVER_OPEN_ACTIVITY, SEVENDAY_ACTIVITY};
/// The recharge competitions, whose days the client counts as it counts the server's, from the merge on a merged
/// server; their icons follow the same days, so that each counts down to the end of the event that its panel shows.
constexpr Id COMPETITIONS[] = {LEISHEN_ICON_BIPING, SHENHUATAOZHUANG_ICON, ICON_WARGODBIPING, ICON_GUZHOUBIPING};
constexpr int SATURDAY = 6;

/// The first and the last server day of the rows of an event's table; a row of day 0 is a heading.
struct Days {
    int64_t first = 0, last = 0;
};
template <class Table>
Days daysOf(const Table& table, int64_t lastDay = INT64_MAX) {
    Days days{INT64_MAX, 0};
    for (const auto& row : table) {
        if (row.startDay() < 1) continue;
        days.first = std::min(days.first, row.startDay());
        days.last = std::max(days.last, std::min(row.endDay(), lastDay));
    }
    return days;
}

/// The first and the last server day of a recharge competition: those of the rows of its type that every channel has.
Days competitionDays(int64_t type) {
    Days days{INT64_MAX, 0};
    for (const auto& row : gameconfig::competition()) {
        if (row.type() != type || row.agent() != "default") continue;
        days.first = std::min(days.first, row.startday());
        days.last = std::max(days.last, row.endday());
    }
    return days;
}

/// The opening events and the recharge competitions, on the days that their tables give. A competition's icon follows
/// the rows by which the client counts its days left.
const std::map<Id, Days>& openingEvents() {
    constexpr int64_t HAMMER_LEVEL = 3, SUIT_LEVEL = 7, WARGOD_LEVEL = 9, GUZHOU_LEVEL = 11;
    static const std::map<Id, Days> events = {
        {SEVENDAY_ACTIVITY, daysOf(gameconfig::seven_day())},
        // The new server's activities end with its first week, whatever a row of a later day says: the client opens
        // none of them after it, so their icon would count down to a tap that opens nothing.
        {SERVER_OPEN_ACTIVITY, daysOf(gameconfig::openServerActivity(), openServerAct::LAST_DAY)},
        {OPEN_SERVER_PACKAGE, daysOf(gameconfig::openServerPackageVO())},
        {LEISHEN_ICON_BIPING, competitionDays(HAMMER_LEVEL)},
        {SHENHUATAOZHUANG_ICON, competitionDays(SUIT_LEVEL)},
        {ICON_WARGODBIPING, competitionDays(WARGOD_LEVEL)},
        {ICON_GUZHOUBIPING, competitionDays(GUZHOU_LEVEL)},
    };
    return events;
}

/// Whether a merge activity of `hefu_all` runs on this day since the merge (1 on the merge's day, 0 unmerged): of the
/// kind `type`, or of any kind but the fishing, whose pond has an icon of its own.
bool mergeActivityRuns(int day, std::optional<int64_t> type = std::nullopt) {
    for (const auto& row : gameconfig::hefu_all()) {
        const auto days = row.start_end_date();
        if (days.size() < 2 || day < days[0] || day > days[1]) continue;
        if (type ? row.type() == *type : row.type() != mergeAct::FISHING) return true;
    }
    return false;
}

}  // namespace

void Switches::init() {
    GameMaster& commands = domain<GameMaster>();
    commands.add(
        {"icon NAME on|off",
         "switches an activity icon by the name of its switch (SEVENDAY_ACTIVITY, YUE_KA, ...) whatever the day"},
        [this](Player&, const GameMaster::Arguments& a) {
            const auto icon = byName(a.word(1));
            if (!icon) throw GameMaster::Refusal{"没有这个活动图标"};
            forced_[*icon] = a.onOff(2);
            for (Player* player : server().playersInGame()) sendIcons(*player);
        });
    commands.add(
        {"merge on|off",
         "merges this server today, or unmerges it; its events (合服活动) and the clients in the game count their "
         "days from the merge"},
        [this](Player&, const GameMaster::Arguments& a) { merge(a.onOff(1)); });
    onNews({News::Day}, [this](Player& player) {
        // A clock moved across the merge's day merges or unmerges the server.
        domain<Accounts>().handAgainIfMoved(player);
        sendIcons(player);
    });
}

void Switches::merge(bool on) {
    Calendar& calendar = server().calendar();
    // A server merged already keeps its merge's day; one whose merge lies ahead of a clock moved back merges today.
    if (on == calendar.isMerged() && calendar.mergeDay() <= calendar.serverDay()) return;
    calendar.setMergeDay(on ? std::optional(calendar.serverDay()) : std::nullopt);
    server().saveState();
    mergedChanged.emit();
    // Only the role's hand-over tells a client where the server's days count from, so each is handed its role again,
    // as the clients of a real server that merges are when they come back.
    for (Player* player : server().playersInGame()) {
        domain<Accounts>().handAgainIfMoved(*player);
        sendIcons(*player);
    }
}

bool Switches::isOn(Id icon) const {
    if (const bool* forced = findIn(forced_, icon)) return *forced;
    if (isMerged() && std::ranges::find(FIRST_WEEK, icon) != std::end(FIRST_WEEK)) return false;
    const Calendar& calendar = server().calendar();
    if (const Days* days = findIn(openingEvents(), icon)) {
        const int day = std::ranges::find(COMPETITIONS, icon) != std::end(COMPETITIONS) ? calendar.countedDay()
                                                                                        : calendar.serverDay();
        return days->first <= day && day <= days->last;
    }
    // The merged server's events and its fishing pond show on the days since the merge that their rows give.
    if (icon == MERGE_SERVER_ACTIVITY) return mergeActivityRuns(calendar.daysSinceMerge());
    if (icon == FISHSCORET) return mergeActivityRuns(calendar.daysSinceMerge(), mergeAct::FISHING);
    if (icon == WEEKEND_KUANGHUAN) return calendar.weekday() >= SATURDAY;
    return std::ranges::find(ALWAYS, icon) != std::end(ALWAYS) ||
           std::ranges::find(FESTIVALS, icon) != std::end(FESTIVALS);
}

void Switches::sendIcons(Player& player) const {
    moxproto::m_icon_list_toc list;
    for (const Id icon : ALL) {
        if (isOn(icon)) list.add_icon_list(icon);
    }
    player.send(list);
}

DEVSERVER_DOMAIN(Switches);

}  // namespace devserver
