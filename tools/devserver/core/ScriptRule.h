#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/core/Player.h"

namespace devserver {

class Calendar;

/// A number that a domain keeps of a role and offers to the scripts as a `$word` (`Scripts::offer`).
using ScriptNumber = std::function<int64_t(Player&)>;

/// What a script's `$word` stands for when it is read: `$now`, `$day`, `$drawn`, `$daily.NAME`, `$total.NAME`…
struct ScriptValues {
    Player& player;
    const Calendar& calendar;
    /// The place, from 1, of what the rule drew; 0 before.
    int64_t drawn = 0;
    /// The words that domains offer; none when null.
    const std::map<std::string, ScriptNumber>* offered = nullptr;
};

/// Reads a script file in the form that docs/devserver.md describes; throws, naming file and line, when it is wrong.
/// What it gives is shared with later readings of the same text, and never changes.
std::shared_ptr<const Message> parseScript(const std::string& fileName, const std::string& source,
                                           const ScriptValues& values);

/// One rule of a parsed script, read by field name.
class ScriptRule {
public:
    /// An amount of an item (`item`) or of a money type (`money`), as a script's `cost` and `gift` write it.
    struct Goods {
        int64_t item = 0;
        int money = 0;
        int64_t num = 0;
        /// `num` is experience, which only a `gift` gives.
        bool exp = false;
    };

    /// How often a rule may be followed: a count for today or for all time, and what a refusal says.
    struct Limit {
        std::string name;
        bool daily = true;
        int64_t most = 0;
        int error = 0;
    };

    /// A letter that the game sends the role, as a script's `mail` writes it: `give` is an item list as the tables
    /// write it, attached.
    struct Letter {
        std::string title;
        std::string text;
        std::string give;
    };

    explicit ScriptRule(const Message& rule);

    bool fits(const Message& request) const;
    /// Its `cycle`: the cycle of that many days from the opening day that runs now, whose marks and counts the rule
    /// keeps in place of lasting ones; none for a rule without one.
    std::optional<Calendar::Cycle> cycleAt(const Calendar& calendar) const;
    /// Its `if` and `unless`: the role's marks, lasting or of today, or of its cycle.
    bool isOpenTo(Player& player) const;
    /// Its `open`: the server days, days of the week and time of day when it may be followed.
    bool isOpenAt(const Calendar& calendar) const;

    /// Whether the field is given (a list: not empty).
    bool has(const char* name) const;
    bool flag(const char* name) const;
    int64_t number(const char* name) const;
    std::string text(const char* name) const;
    std::vector<std::string> texts(const char* name) const;
    /// The messages of a field of `Messages`: `send`, `then`, `refuse`.
    std::vector<const Message*> messages(const char* name) const;
    std::vector<Goods> goods(const char* name) const;
    std::vector<Limit> limits() const;
    std::vector<Letter> letters() const;

private:
    const Message& rule_;
};

/// The messages that are set in a `Messages`.
std::vector<const Message*> contentsOf(const Message& holder);
/// The rules, or the states, of a parsed script.
std::vector<const Message*> entriesOf(const Message& script, const char* field);

}  // namespace devserver
