#pragma once

#include <cstdint>
#include <optional>

namespace devserver {

/// The server's clock and its days. Days begin at midnight, UTC+8, and the day the server opened is day 1. A
/// developer may move the clock on or back (by days, or to a time of day); everything of the server reads it here.
class Calendar {
public:
    static constexpr int64_t SECONDS_A_DAY = 86400;

    /// Today is that day of the server's life.
    explicit Calendar(int openingDay);

    /// Seconds since 1970.
    int64_t now() const;
    /// The number of today, counted from 1 January 1970.
    int64_t today() const { return dayOf(now()); }
    /// The number of this week, counted from a Monday, which is when a week begins.
    int64_t week() const { return (today() + WEEK_OFFSET) / 7; }
    /// 1 on Monday, 7 on Sunday.
    int weekday() const { return static_cast<int>((today() + WEEK_OFFSET) % 7) + 1; }
    /// When today began and when tomorrow begins, in seconds since 1970.
    int64_t midnight() const { return today() * SECONDS_A_DAY - UTC_OFFSET; }
    int64_t tomorrow() const { return midnight() + SECONDS_A_DAY; }
    /// The last second of `days` whole days from `start`: where an event that lasts them ends.
    static int64_t lastSecondOf(int64_t start, int64_t days) { return start + days * SECONDS_A_DAY - 1; }
    /// Whether the time is a day's first second: where the day before ends, one second late.
    static bool isMidnight(int64_t time) { return (time + UTC_OFFSET) % SECONDS_A_DAY == 0; }
    /// Seconds since midnight.
    int secondsOfDay() const { return static_cast<int>(now() - midnight()); }

    /// 1 on the opening day.
    int serverDay() const { return static_cast<int>(today() - dayOf(openedTime_)) + 1; }
    /// Midnight of the opening day.
    int64_t openedTime() const { return openedTime_; }

    /// Where today stands in an event that runs over and over in cycles of some whole days, as a week of seven.
    struct Cycle {
        /// 1 for the first cycle.
        int64_t number;
        /// 1 on the cycle's first day.
        int day;
        /// Midnight of its first day, and its last second.
        int64_t start, end;
        /// Seconds from now until its last second, as a count-down to `end` reads them.
        int64_t left;
    };
    /// The cycle of `days` days that runs today, counted from midnight `from` (the opening day's or a merge's).
    Cycle cycleFrom(int64_t from, int64_t days) const;
    /// The cycle of `days` days that runs today, counted from the opening day.
    Cycle cycle(int64_t days) const { return cycleFrom(openedTime_, days); }

    /// The merge with other servers, which lies on a server day: from that day on the server is merged, and its merged
    /// server's events count their days from the merge. A clock moved back before that day finds it not merged yet.
    void setMergeDay(std::optional<int> serverDay) { mergeDay_ = serverDay; }
    /// The server day of the merge, once one is recorded.
    std::optional<int> mergeDay() const { return mergeDay_; }
    bool isMerged() const { return mergeDay_ && serverDay() >= *mergeDay_; }
    /// Midnight of the merge's day, which may lie ahead of a clock moved back; the opening's while none is recorded.
    int64_t mergedTime() const;
    /// 1 on the merge's day, 0 while the server is not merged.
    int daysSinceMerge() const {
        const int today = serverDay();
        return mergeDay_ && today >= *mergeDay_ ? today - *mergeDay_ + 1 : 0;
    }
    /// The cycle of `days` days from the merge's day that runs today, as `cycle` counts from the opening's: the merged
    /// server's events of its first days are its first cycle.
    Cycle cycleSinceMerge(int64_t days) const { return cycleFrom(mergedTime(), days); }
    /// Where the clients count the server's days from: a merged server's are those since its merge.
    int64_t countedFrom() const { return isMerged() ? mergedTime() : openedTime_; }
    /// Today as the clients count it from there: the server day, or on a merged server the day since the merge. The
    /// events that a client lists by its days (the recharge competitions) run on it.
    int countedDay() const { return isMerged() ? daysSinceMerge() : serverDay(); }

    /// Moves the clock by whole days, so that today is that day of the server's life; the time of day stays.
    void setServerDay(int day);
    /// Moves the clock within today to that many seconds after midnight.
    void setTimeOfDay(int seconds);
    /// How far the clock has been moved, in all: a moment that should move with it (when a stay in the game began) is
    /// kept less this, and read back plus it.
    int64_t moved() const { return shift_; }

private:
    static constexpr int64_t UTC_OFFSET = 8 * 3600;
    /// 1 January 1970 was a Thursday.
    static constexpr int64_t WEEK_OFFSET = 3;

    static int64_t dayOf(int64_t time) { return (time + UTC_OFFSET) / SECONDS_A_DAY; }

    int64_t shift_ = 0;
    int64_t openedTime_;
    std::optional<int> mergeDay_;
};

}  // namespace devserver
