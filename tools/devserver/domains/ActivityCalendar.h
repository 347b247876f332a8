#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/GameMaster.h"

namespace devserver {

/// The day of the activity table: every activity that has a window of the day (its weekdays, from its start time to
/// its end time) starts once when the server's clock enters the window and ends when the clock leaves it. Every role
/// online hears each start and end, and a role entering the world hears what runs. An activity's own rule follows
/// `started` and `ended` rather than a clock of its own. The developer may give an activity another week, or start or
/// stop it now (`contest ID ...`). An activity of a merged server keeps to its week only while the server is merged.
class ActivityCalendar : public Domain {
public:
    /// When an activity runs: on these weekdays (1 Monday to 7 Sunday; none for every day), from one second of the day
    /// to another.
    struct Week {
        std::vector<int64_t> days;
        int from = 0;
        int to = 0;

        bool covers(int weekday, int second) const;
    };

    /// The window of the activity of that row, when it has one: a row from 0:00 to 0:00 is open to its own entry all
    /// day and has none.
    static std::optional<Week> weekOf(int64_t id);

    /// Whether the activity runs now, by its week or as the developer said.
    bool running(int64_t id) const;
    /// When it ends while it runs, in seconds since 1970: at its window's end today, or, started by the developer
    /// outside its week, a window's length after that start. None while it does not run.
    std::optional<int64_t> endOf(int64_t id) const;
    /// When the window of today that covers that moment ends, in seconds since 1970; none where none covers it.
    std::optional<int64_t> windowEndFrom(int64_t id, int64_t time) const;
    /// How long its window lasts; 0 for an activity without one.
    int64_t lengthOf(int64_t id) const;

    /// An activity has started or ended, after every role online was told.
    Signal<int64_t> started;
    Signal<int64_t> ended;

private:
    struct Activity {
        Week week;
        /// Set by the developer: running or not, whatever the week says.
        std::optional<bool> forced;
        /// When the developer set it.
        int64_t forcedAt = 0;
        /// It belongs to a merged server: it does not run by its week on one that has not merged.
        bool mergeOnly = false;
        bool running = false;
    };

    void init() override;
    /// What the weeks say changes only with the clock's second, or by a command.
    bool needsTick() const override;
    void tick(double) override;
    void onEnterGame(Player& player) override;
    bool due(const Activity& activity) const;
    /// `contest ID on|off`, or `contest ID DAYS FROM TO` with the days as "0" or "2|4" and the times as "19:30".
    void command(const GameMaster::Arguments& a);

    std::map<int64_t, Activity> activities_;
    /// The clock's second when the activities were last held against their weeks.
    std::optional<int64_t> weighedAt_;
};

}  // namespace devserver
