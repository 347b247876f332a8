#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "devserver/core/Domain.h"
#include "devserver/domains/GameMaster.h"

namespace devserver {

/// The week of the cross-server contests: each starts and stops on the days and times of its row of the activity
/// calendar, which every client in the world hears, and a client entering the world hears which are running. The
/// developer may give a contest another week, or start or stop it now.
class ContestCalendar : public Domain {
public:
    /// When a contest runs: on these weekdays (1 Monday to 7 Sunday; none for every day), from one second of the day
    /// to another.
    struct Week {
        std::vector<int64_t> days;
        int from = 0;
        int to = 0;

        bool covers(int weekday, int second) const;
    };

    /// Whether the contest runs now, by its week or as the developer said.
    bool running(int64_t id) const;
    /// The seconds until its window of today ends, while its week covers the clock; none otherwise, a contest the
    /// developer started included.
    std::optional<int64_t> secondsLeft(int64_t id) const;

private:
    struct Contest {
        Week week;
        /// Set by the developer: running or not, whatever the week says.
        std::optional<bool> forced;
        bool running = false;
    };

    void init() override;
    /// What the week says changes only with the clock's second, or by a command.
    bool needsTick() const override;
    void tick(double) override;
    void onEnterGame(Player& player) override;
    bool due(const Contest& contest) const;
    /// `contest ID on|off`, or `contest ID DAYS FROM TO` with the days as "0" or "2|4" and the times as "19:30".
    void command(const GameMaster::Arguments& a);

    std::map<int64_t, Contest> contests_;
    /// The clock's second when the contests were last held against their weeks.
    std::optional<int64_t> weighedAt_;
};

}  // namespace devserver
