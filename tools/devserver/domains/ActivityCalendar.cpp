/*
 * Decides which timed activities run, and tells clients and other domains when that changes.
 * `init` takes a weekly window from each usable row of the activity table; `due` weighs a
 * developer's override, the merge and the window, in that order. `tick` compares the outcome with
 * each activity's `running` flag and announces only the differences. Through `weighedAt_`,
 * `needsTick` asks for this once per clock value, and resetting it asks for another weighing at
 * once.
 */
#include "devserver/domains/ActivityCalendar.h"

#include <algorithm>

#include "base/Text.h"
#include "devserver/domains/Switches.h"
#include "proto/activity.pb.h"
#include "tables/activity.h"

namespace devserver {
namespace {

constexpr int CLOCK_MINUTE = 60, CLOCK_HOUR = 3600;

/// The activities that belong to a merged server; the table's rows do not say so, so they are named here.
constexpr int64_t MERGE_ONLY[] = {69};

bool isMergeOnly(int64_t id) {
    return std::ranges::find(MERGE_ONLY, id) != std::end(MERGE_ONLY);
}

/// "19:30" or "19:30:00".
int secondOf(const std::string& text) {
    const auto pieces = text::split(text, ":");
    if (pieces.size() < 2 || pieces.size() > 3) throw GameMaster::Refusal{"时间无效"};
    int seconds = 0;
    for (size_t place = 0; place < pieces.size(); ++place) {
        const auto value = text::toInt(pieces[place]);
        const int most = place == 0 ? 24 : 59;
        if (!value || *value < 0 || *value > most) throw GameMaster::Refusal{"时间无效"};
        // "19:30" gives 19 * 3600 + 30 * 60 = 70200. Hour 24 is accepted, so a window can end at
        // midnight, 86400.
        seconds += static_cast<int>(*value) * (place == 0 ? CLOCK_HOUR : place == 1 ? CLOCK_MINUTE : 1);
    }
    return seconds;
}

/// "0" for every day, else weekdays joined by "|".
std::vector<int64_t> daysOf(const std::string& text) {
    std::vector<int64_t> days;
    for (const auto& piece : text::split(text, "|")) {
        const auto day = text::toInt(piece);
        if (!day || *day < 0 || *day > 7) throw GameMaster::Refusal{"星期无效"};
        // A 0 adds nothing, and `covers` takes an empty list for every day; "2|4" gives 2 and 4.
        if (*day != 0) days.push_back(*day);
    }
    return days;
}

}  // namespace

bool ActivityCalendar::Week::covers(int weekday, int second) const {
    const bool today = days.empty() || std::ranges::find(days, weekday) != days.end();
    // The end is exclusive: a window from 19:30 to 20:00 covers 19:59:59 but not 20:00:00.
    return today && second >= from && second < to;
}

std::optional<ActivityCalendar::Week> ActivityCalendar::weekOf(int64_t id) {
    const auto row = gameconfig::activity().find(id);
    if (!row) return std::nullopt;
    Week week{.days = row->openDay(), .from = row->startTime().secondsOfDay(), .to = row->endTime().secondsOfDay()};
    // A window cannot run past midnight into the next day. A row whose end is not after its start
    // stays out of `activities_`, so `command` does not find it either.
    if (week.to <= week.from) return std::nullopt;
    std::erase(week.days, 0);
    return week;
}

void ActivityCalendar::init() {
    for (const auto& row : gameconfig::activity())
        if (auto week = weekOf(row.id()))
            activities_[row.id()] = {.week = std::move(*week), .mergeOnly = isMergeOnly(row.id())};
    // A merge or an unmerge starts or ends the merged server's activities at once.
    domain<Switches>().mergedChanged.connect(*this, [this] { weighedAt_.reset(); });
    domain<GameMaster>().add({"contest ID on|off",
                              "starts or stops now an activity that runs by its window of the activity table; "
                              "\"contest ID DAYS FROM TO\" gives it another week: DAYS 0 or 2|4, times 19:30"},
                             [this](Player&, const GameMaster::Arguments& a) { command(a); });
}

// Works from the clock, not from the `running` flag, so it may already differ from what the last
// tick announced.
bool ActivityCalendar::running(int64_t id) const {
    const auto found = activities_.find(id);
    return found != activities_.end() && due(found->second);
}

std::optional<int64_t> ActivityCalendar::endOf(int64_t id) const {
    const auto found = activities_.find(id);
    if (found == activities_.end() || !due(found->second)) return std::nullopt;
    // Inside its window an activity ends with the window. One forced on outside it gets the
    // window's length from the moment of forcing: with a window from 19:30 to 20:00, forced on at
    // 15:00, it ends at 15:30.
    if (const auto end = windowEndFrom(id, now())) return end;
    return found->second.forcedAt + lengthOf(id);
}

std::optional<int64_t> ActivityCalendar::windowEndFrom(int64_t id, int64_t time) const {
    const auto found = activities_.find(id);
    if (found == activities_.end()) return std::nullopt;
    const auto& calendar = server().calendar();
    // Places `time` on today's clock: at 19:00, a time 2400 seconds ahead becomes 68400 + 2400 =
    // 70800, or 19:40. For a window that ends at 20:00, the result is then `time` + 1200.
    const int64_t second = calendar.secondsOfDay() + (time - now());
    const Week& week = found->second.week;
    if (second < 0 || second > INT32_MAX || !week.covers(calendar.weekday(), static_cast<int>(second)))
        return std::nullopt;
    return time + week.to - second;
}

int64_t ActivityCalendar::lengthOf(int64_t id) const {
    const auto found = activities_.find(id);
    return found == activities_.end() ? 0 : found->second.week.to - found->second.week.from;
}

bool ActivityCalendar::due(const Activity& activity) const {
    if (activity.forced) return *activity.forced;
    if (activity.mergeOnly && !domain<Switches>().isMerged()) return false;
    const auto& calendar = server().calendar();
    return activity.week.covers(calendar.weekday(), calendar.secondsOfDay());
}

bool ActivityCalendar::needsTick() const {
    return server().calendar().now() != weighedAt_;
}

void ActivityCalendar::tick(double) {
    // Set before the loop, so a reset made by a listener while it runs still brings about another
    // weighing.
    weighedAt_ = server().calendar().now();
    // Not a structured binding: clang-tidy 16's optional check crashes over one here.
    for (auto& entry : activities_) {
        const int64_t id = entry.first;
        auto& activity = entry.second;
        const bool now = due(activity);
        if (now == activity.running) continue;
        activity.running = now;
        if (now) {
            moxproto::m_activity_start_toc start;
            start.set_id(id);
            server().broadcast(start);
            started.emit(id);
        } else {
            moxproto::m_activity_stop_toc stop;
            stop.set_id(id);
            server().broadcast(stop);
            ended.emit(id);
        }
    }
}

void ActivityCalendar::onEnterGame(Player& player) {
    for (const auto& [id, activity] : activities_) {
        // Goes by the flag and not by `due`: a start that is due but not yet announced is left to
        // the next tick's broadcast, so it is not told twice.
        if (!activity.running) continue;
        moxproto::m_activity_start_toc start;
        start.set_id(id);
        player.send(start);
    }
}

void ActivityCalendar::command(const GameMaster::Arguments& a) {
    const auto found = activities_.find(a.number(1));
    if (found == activities_.end()) throw GameMaster::Refusal{"没有这个限时活动"};
    Activity& activity = found->second;
    weighedAt_.reset();
    if (a.size() == 3) {
        activity.forced = a.onOff(2);
        activity.forcedAt = now();
        return;
    }
    Week week{.days = daysOf(a.word(2)), .from = secondOf(a.word(3)), .to = secondOf(a.word(4))};
    if (week.to <= week.from) throw GameMaster::Refusal{"结束时间须晚于开始时间"};
    // Reached only once all the parts have parsed, so a refusal leaves the old week in force.
    // Clearing the override then lets the new week decide.
    activity.week = std::move(week);
    activity.forced.reset();
}

DEVSERVER_DOMAIN(ActivityCalendar);

}  // namespace devserver
