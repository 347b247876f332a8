#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "devserver/core/Calendar.h"

namespace google::protobuf {
class Message;
}

namespace devserver {

class Session;
using Message = google::protobuf::Message;

/// A role as the server keeps it, online or not. Each domain stores its share here, and all of it is saved.
class Player {
public:
    Player();
    ~Player();

    /// The record of that schema type (one for each `key`), empty at first. A reply often serves as it is.
    template <class Record>
    Record& saved(const std::string& key = "") {
        return static_cast<Record&>(saved(Record::default_instance(), key));
    }
    /// That record, or null while the role has none: to read another role's without giving it one.
    template <class Record>
    const Record* findSaved(const std::string& key = "") const {
        return static_cast<const Record*>(findSaved(Record::default_instance(), key));
    }

    /// The count of that name for today, or for this week: 0 again from midnight UTC+8, or from Monday's. Claims,
    /// purchases and entries a day are kept here, by every domain and script, each day's (or week's) apart, so that a
    /// clock moved back to a day finds that day's count again.
    int64_t& daily(const std::string& key);
    int64_t& weekly(const std::string& key);
    /// How many times more the role may do today what `daily(key)` counts, at most `most` a day: never below 0.
    int64_t leftToday(const std::string& key, int64_t most) { return std::max<int64_t>(0, most - daily(key)); }
    /// The count of that name in `period` (a day's, a week's or a cycle's number): 0 in a period not counted yet.
    /// The periods nearest the one asked for are kept, as many as the longest cycle has days.
    int64_t& counted(const std::string& key, int64_t period);
    /// A count that starts again from 0 with each cycle of an event (`Calendar::cycle`): its claims of the cycle.
    int64_t& ofCycle(const std::string& key, const Calendar::Cycle& cycle) { return counted(key, cycle.start); }
    /// The days of the cycle on which the role has been in the game, today among them: each day once, whichever way
    /// the clock has moved in between.
    int64_t daysCameIn(const std::string& key, const Calendar::Cycle& cycle);
    /// Counts a day of the cycle other than today among those the role came in on, the first such day not counted
    /// yet: what a ready-made role has played of an event already.
    void countDayCameIn(const std::string& key, const Calendar::Cycle& cycle);
    /// The days in a row of the cycle on which the role has been in the game, today the last of them.
    int64_t daysInARowCameIn(const std::string& key, const Calendar::Cycle& cycle);

    /// Does nothing while the player is offline.
    void send(const Message& message) const;

    std::string serialize() const;
    /// Throws when the text is not what `serialize` wrote.
    static std::unique_ptr<Player> parse(const std::string& text);

    int64_t id = 0;
    std::string account;
    std::string name;
    /// Plain numbers by name, 0 at first: entries used, scores.
    std::map<std::string, int64_t> counters;
    /// What the scripts have marked with `set`.
    std::set<std::string> marks;
    /// Whether a script has marked the role so, for good (`set`) or until midnight (`set_today`).
    bool hasMark(const std::string& mark);
    void markToday(const std::string& mark);
    /// A mark of one cycle of an event (a script's rule with `cycle`), gone when the next cycle begins.
    bool hasMarkOf(const std::string& mark, const Calendar::Cycle& cycle) {
        return ofCycle(CYCLE_MARK + mark, cycle) > 0;
    }
    void markFor(const std::string& mark, const Calendar::Cycle& cycle, bool on) {
        ofCycle(CYCLE_MARK + mark, cycle) = on ? 1 : 0;
    }
    /// Throws for a role that no server keeps.
    const Calendar& calendar() const;

    /// Null while offline.
    Session* session = nullptr;
    /// The server's; null for a role that no server keeps.
    const Calendar* clock = nullptr;

private:
    static constexpr const char* CYCLE_MARK = "cycle mark ";

    Message& saved(const Message& prototype, const std::string& key);
    const Message* findSaved(const Message& prototype, const std::string& key) const;

    /// The counts of each key, by period.
    std::map<std::string, std::map<int64_t, int64_t>> periodic_;
    /// Marks today among the days the role came in under that key, and gives them all.
    const std::set<int64_t>& cameInToday(const std::string& key);
    /// The midnights of the days the role came in, by key: no more than the longest cycle has, those nearest today.
    std::map<std::string, std::set<int64_t>> daysIn_;
    /// By "type/key".
    std::map<std::string, std::unique_ptr<Message>> records_;
};

}  // namespace devserver
