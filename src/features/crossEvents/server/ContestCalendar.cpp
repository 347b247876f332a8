/*
 * Decides which timed contests run, from the table's windows or the developer's command, and tells
 * the clients of changes. The public questions are worked out afresh from the clock, while the
 * tick compares that answer with the state last announced and broadcasts the difference. A command
 * changes the contest at once, but clients hear of it at the next tick.
 */
#include "features/crossEvents/server/ContestCalendar.h"

#include <algorithm>

#include "base/Text.h"
#include "proto/activity.pb.h"
#include "tables/activity.h"

namespace devserver {
namespace {

/// The activities that run by their window of the table: the cross-server melee, the guild flag battle, the temple
/// boss's three daily slots, the divine dragon, the peak contest of the ranked ladder, the two races, the guild boss
/// and the faction boss.
constexpr int64_t TIMED[] = {57, 70, 72, 73, 74, 85, 45, 21, 24, 18, 79};
constexpr int SECONDS_A_MINUTE = 60, SECONDS_AN_HOUR = 3600;

int secondOf(const config::TimeOfDay& time) {
    return time.hour * SECONDS_AN_HOUR + time.minute * SECONDS_A_MINUTE + time.second;
}

/// "19:30" or "19:30:00".
int secondOf(const std::string& text) {
    // "19:30" gives 19 * 3600 + 30 * 60 = 70200. The hour may be 24, so that "24:00" gives 86400
    // and a window can reach the end of the day.
    const auto pieces = text::split(text, ":");
    if (pieces.size() < 2 || pieces.size() > 3) throw GameMaster::Refusal{"时间无效"};
    int seconds = 0;
    for (size_t place = 0; place < pieces.size(); ++place) {
        const auto value = text::toInt(pieces[place]);
        const int most = place == 0 ? 24 : 59;
        if (!value || *value < 0 || *value > most) throw GameMaster::Refusal{"时间无效"};
        seconds += static_cast<int>(*value) * (place == 0 ? SECONDS_AN_HOUR : place == 1 ? SECONDS_A_MINUTE : 1);
    }
    return seconds;
}

/// "0" for every day, else weekdays joined by "|".
std::vector<int64_t> daysOf(const std::string& text) {
    std::vector<int64_t> days;
    for (const auto& piece : text::split(text, "|")) {
        const auto day = text::toInt(piece);
        if (!day || *day < 0 || *day > 7) throw GameMaster::Refusal{"星期无效"};
        // A 0 adds no weekday, so "0" gives an empty list, which covers() takes as every day, and
        // "2|4" gives 2 and 4.
        if (*day != 0) days.push_back(*day);
    }
    return days;
}

}  // namespace

bool ContestCalendar::Week::covers(int weekday, int second) const {
    const bool today = days.empty() || std::ranges::find(days, weekday) != days.end();
    // The end is exclusive: a window from 19:30 to 20:00 covers second 70200 but no longer 72000,
    // so windows that meet do not overlap.
    return today && second >= from && second < to;
}

void ContestCalendar::init() {
    for (int64_t id : TIMED) {
        const auto row = gameconfig::activity().find(id);
        // An activity without a row gets no contest: running() answers false for it and the
        // command refuses it.
        if (!row) continue;
        Week week{.days = row->openDay(), .from = secondOf(row->startTime()), .to = secondOf(row->endTime())};
        // Table rows may hold 0 among their days; it is dropped so that such a list means the same
        // as one from daysOf().
        std::erase(week.days, 0);
        contests_[id] = {.week = std::move(week)};
    }
    domain<GameMaster>().add({"contest ID on|off",
                              "starts or stops now an activity that runs by its window of the table (57, 70, 72 to 74, "
                              "85, 45, 21, 24, 18, 79); \"contest ID DAYS FROM TO\" "
                              "gives it another week: DAYS 0 or 2|4, times 19:30"},
                             [this](Player&, const GameMaster::Arguments& a) { command(a); });
}

bool ContestCalendar::running(int64_t id) const {
    const auto found = contests_.find(id);
    return found != contests_.end() && due(found->second);
}

std::optional<int64_t> ContestCalendar::secondsLeft(int64_t id) const {
    const auto found = contests_.find(id);
    if (found == contests_.end() || found->second.forced) return std::nullopt;
    const auto& calendar = server().calendar();
    const Week& week = found->second.week;
    if (!week.covers(calendar.weekday(), calendar.secondsOfDay())) return std::nullopt;
    // At 15:05 in a window that ends at 15:30 this is 55800 - 54300 = 1500. It is at least 1, as
    // the end itself is not covered.
    return week.to - calendar.secondsOfDay();
}

bool ContestCalendar::due(const Contest& contest) const {
    const auto& calendar = server().calendar();
    // The developer's word wins in both directions: a forced false stops a contest inside its
    // window.
    return contest.forced.value_or(contest.week.covers(calendar.weekday(), calendar.secondsOfDay()));
}

bool ContestCalendar::needsTick() const {
    // An empty weighedAt_ differs from the clock's second, so the first tick and the one after a
    // command are not skipped.
    return server().calendar().now() != weighedAt_;
}

void ContestCalendar::tick(double) {
    weighedAt_ = server().calendar().now();
    for (auto& [id, contest] : contests_) {
        const bool now = due(contest);
        // Without this check the start or stop would be broadcast again with each second.
        if (now == contest.running) continue;
        contest.running = now;
        if (now) {
            moxproto::m_activity_start_toc start;
            start.set_id(id);
            server().broadcast(start);
        } else {
            moxproto::m_activity_stop_toc stop;
            stop.set_id(id);
            server().broadcast(stop);
        }
    }
}

void ContestCalendar::onEnterGame(Player& player) {
    for (const auto& [id, contest] : contests_) {
        // Goes by the announced state, not by due(): a change that no tick has weighed yet is left
        // to the coming broadcast.
        if (!contest.running) continue;
        moxproto::m_activity_start_toc start;
        start.set_id(id);
        player.send(start);
    }
}

void ContestCalendar::command(const GameMaster::Arguments& a) {
    const auto found = contests_.find(a.number(1));
    if (found == contests_.end()) throw GameMaster::Refusal{"没有这个跨服赛事"};
    Contest& contest = found->second;
    // Makes the next tick weigh the contests even if the clock's second has not moved.
    weighedAt_.reset();
    if (a.size() == 3) {
        contest.forced = a.onOff(2);
        return;
    }
    // The words are parsed and checked before the contest is touched, so a refusal leaves its old
    // week and its forced state in place.
    Week week{.days = daysOf(a.word(2)), .from = secondOf(a.word(3)), .to = secondOf(a.word(4))};
    if (week.to <= week.from) throw GameMaster::Refusal{"结束时间须晚于开始时间"};
    contest.week = std::move(week);
    // A new week takes effect only once the forced state is gone, as due() would prefer that
    // state.
    contest.forced.reset();
}

DEVSERVER_DOMAIN(ContestCalendar);

}  // namespace devserver
