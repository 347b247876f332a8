#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "devserver/core/News.h"
#include "devserver/core/Player.h"
#include "devserver/core/ScriptRule.h"

namespace devserver {

class Server;

/// Answers requests from the files of scripts/ and the server.txtpb of each feature folder, whose form
/// docs/devserver.md describes.
class Scripts : public Owner {
public:
    explicit Scripts(Server& server);

    /// Follows the first rule that fits the request; false when none does.
    bool answer(Player& player, const Message& request);
    /// Follows every rule that says `on_enter`, and pushes every state.
    void greet(Player& player);
    /// Follows the rules of that `name`: for a test or the gallery to bring on what a real server would push.
    /// Throws when there is none.
    void play(Player& player, const std::string& name);
    /// Follows the rules whose time has come: `every`, `at`, `after`.
    void tick();

    /// Adds a script, or replaces the one of that file name.
    void add(const std::string& fileName, std::string text);
    /// Forgets every script: for a test that brings its own.
    void clear();
    /// Throws, naming file and line, when a script is malformed; naming the file, when a rule's `on` or a state's
    /// `after` names no news (`NEWS_NAMES`), which it would never hear.
    void checkAll() const;
    /// Throws, naming file and field, where a script's end of something (`end_time`, `end_date`) falls on a day's
    /// first second: an end is the last second of its day or cycle (`$cycle_end.N`, `$days_end.N`), so that a date
    /// shown from it is the last day's.
    void checkEnds() const;
    /// Lets the scripts write `$word` for a number that a domain keeps of the role, such as its standing in a line.
    void offer(const std::string& word, ScriptNumber number) { offered_[word] = std::move(number); }

    /// What the rules' `cost` and `gift` ask of the domains, which fill it in.
    struct Purse {
        /// 0 when the role has the goods, else the error code of what it lacks.
        std::function<int(Player&, const ScriptRule::Goods&)> lacks;
        std::function<void(Player&, const ScriptRule::Goods&)> take;
        std::function<void(Player&, const ScriptRule::Goods&)> give;
    };
    Purse purse;
    /// A rule's `give` or `draw`: an item list as the tables write it.
    Signal<Player&, const std::string&> gave;
    /// A rule's `mail`: a letter that the game sends the role.
    Signal<Player&, const ScriptRule::Letter&> mailed;

private:
    ScriptValues valuesOf(Player& player) const { return {player, calendar(), 0, &offered_}; }
    const Calendar& calendar() const;

    /// A rule of `every`, `at` or `after`, with its times as its script gives them.
    struct TimedRule {
        std::string fileName;
        size_t index = 0;
        int64_t every = 0, after = 0;
        /// Seconds after midnight of its `at`.
        std::optional<int64_t> at;
    };

    using Visit = std::function<bool(const std::string& fileName, size_t index, const ScriptRule&)>;
    using StateFilter = std::function<bool(const std::string& fileName, const std::vector<std::string>& after)>;

    /// Visits the rules open to `player` in the scripts that mention one of `words`, until `visit` returns true.
    bool findRule(Player& player, const std::vector<std::string>& words, const Visit& visit) const;
    /// Follows every rule so `chosen`; false when there was none.
    bool forEachRule(Player& player, const std::vector<std::string>& words,
                     const std::function<bool(const ScriptRule&)>& chosen);
    void follow(const std::string& fileName, size_t index, Player& player, const Message* request);
    /// 0 when the rule may be followed, else the error code of the refusal.
    int whyRefused(const ScriptRule& rule, Player& player) const;
    /// The count of that name that the rule's `limit` or `add` raises: today's, its cycle's, or the lasting one.
    int64_t& countOf(const ScriptRule& rule, Player& player, const std::string& name, bool daily) const;
    /// Takes the costs and gives the gifts, counts and marks; true when anything of the role changed.
    bool change(const ScriptRule& rule, Player& player, int64_t& drawn);
    void refuse(const ScriptRule& rule, Player& player, int code) const;
    void reply(const ScriptRule& rule, Player& player, const Message* request);
    /// Goes on as if the client had asked for each state so chosen.
    void pushStates(Player& player, const StateFilter& wanted);
    /// News of a change: follows the rules `on` it and pushes the states `after` it.
    void hear(Player& player, News news);
    /// Finds the timed rules of the scripts added or replaced since the last look.
    void readTimedRules();
    bool isDue(const TimedRule& rule, int64_t entered, int64_t last) const;

    Server& server_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, ScriptNumber> offered_;
    /// The timed rules of each script, read once a script is added: a second of the clock only compares times.
    std::map<std::string, std::vector<TimedRule>> timed_;
    /// The scripts whose timed rules are not read yet.
    std::set<std::string> unread_;
    /// When each role last entered the world.
    std::map<int64_t, int64_t> enteredAt_;
    int64_t lastTick_ = 0;
};

}  // namespace devserver
