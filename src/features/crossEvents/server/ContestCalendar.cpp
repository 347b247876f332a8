#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "devserver/domains/GameMaster.h"
#include "proto/activity.pb.h"
#include "tables/activity.h"

namespace devserver {
namespace {

/// The cross-server contests that run by the week: the melee, the guild flag battle, the temple boss's two daily
/// slots, the divine dragon, the peak contest of the ranked ladder and the two races.
constexpr int64_t CONTESTS[] = {57, 70, 72, 73, 85, 45, 21, 24};
constexpr int SECONDS_A_MINUTE = 60, SECONDS_AN_HOUR = 3600;

/// When a contest runs: on these weekdays (1 Monday to 7 Sunday; none for every day), from one second of the day
/// to another.
struct Week {
    std::vector<int64_t> days;
    int from = 0;
    int to = 0;

    bool covers(int weekday, int second) const {
        const bool today = days.empty() || std::ranges::find(days, weekday) != days.end();
        return today && second >= from && second < to;
    }
};

int secondOf(const config::TimeOfDay& time) {
    return time.hour * SECONDS_AN_HOUR + time.minute * SECONDS_A_MINUTE + time.second;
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
        if (*day != 0) days.push_back(*day);
    }
    return days;
}

/// The week of the cross-server contests: each starts and stops on the days and times of its row of the activity
/// calendar, which every client in the world hears, and a client entering the world hears which are running. The
/// developer may give a contest another week, or start or stop it now.
class ContestCalendar : public Domain {
    struct Contest {
        Week week;
        /// Set by the developer: running or not, whatever the week says.
        std::optional<bool> forced;
        bool running = false;
    };

    void init() override {
        for (int64_t id : CONTESTS) {
            const auto row = gameconfig::activity().find(id);
            if (!row) continue;
            Week week{.days = row->openDay(), .from = secondOf(row->startTime()), .to = secondOf(row->endTime())};
            std::erase(week.days, 0);
            contests_[id] = {.week = std::move(week)};
        }
        domain<GameMaster>().add(
            {"contest ID on|off",
             "starts or stops a cross-server contest of the weekly calendar (activity 57, 70, 72, 73, 85, 45, 21, 24) "
             "now; \"contest ID DAYS FROM TO\" gives it another week: DAYS 0 or 2|4, times 19:30"},
            [this](Player&, const GameMaster::Arguments& a) { command(a); });
    }

    /// What the week says changes only with the clock's second, or by a command.
    bool needsTick() const override { return server().calendar().now() != weighedAt_; }

    void tick(double) override {
        const auto& calendar = server().calendar();
        weighedAt_ = calendar.now();
        for (auto& [id, contest] : contests_) {
            const bool due = contest.forced.value_or(contest.week.covers(calendar.weekday(), calendar.secondsOfDay()));
            if (due == contest.running) continue;
            contest.running = due;
            if (due) {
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

    void onEnterGame(Player& player) override {
        for (const auto& [id, contest] : contests_) {
            if (!contest.running) continue;
            moxproto::m_activity_start_toc start;
            start.set_id(id);
            player.send(start);
        }
    }

    /// `contest ID on|off`, or `contest ID DAYS FROM TO` with the days as "0" or "2|4" and the times as "19:30".
    void command(const GameMaster::Arguments& a) {
        const auto found = contests_.find(a.number(1));
        if (found == contests_.end()) throw GameMaster::Refusal{"没有这个跨服赛事"};
        Contest& contest = found->second;
        weighedAt_.reset();
        if (a.size() == 3) {
            contest.forced = a.onOff(2);
            return;
        }
        Week week{.days = daysOf(a.word(2)), .from = secondOf(a.word(3)), .to = secondOf(a.word(4))};
        if (week.to <= week.from) throw GameMaster::Refusal{"结束时间须晚于开始时间"};
        contest.week = std::move(week);
        contest.forced.reset();
    }

    std::map<int64_t, Contest> contests_;
    /// The clock's second when the contests were last held against their weeks.
    std::optional<int64_t> weighedAt_;
};

}  // namespace

DEVSERVER_DOMAIN(ContestCalendar);

}  // namespace devserver
