/*
 * Holds the script texts by file name and follows the rules written in them. A request, news of a
 * change, an entry into the game, the clock or a call by name picks the rules, and follow() then
 * checks one, applies its changes and replies. A script is parsed with the values of one role, so
 * rules are handed on as file name and index, not as parsed messages. Goods, items and letters go
 * out through the purse and the signals. What follows from a rule goes back through
 * Server::dispatch(), so one rule can lead to another.
 */
#include "devserver/core/Scripts.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "base/Random.h"
#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "platform/Files.h"

namespace devserver {
namespace {

// Reads the files once a process, at the first call, and keys them by their path from the project
// folder. The constructor copies the map, so add() and clear() on one Scripts leave it whole for
// the next.
const std::map<std::string, std::string>& shippedScripts() {
    static const auto scripts = [] {
        const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
        std::map<std::string, std::string> texts;
        const auto add = [&](const std::filesystem::path& file) {
            texts[file.lexically_relative(project)] = files::read(file).value();
        };
        for (const auto& file : std::filesystem::directory_iterator(project / "tools/devserver/scripts")) {
            if (file.path().extension() == ".txtpb") add(file);
        }
        // The rules of a feature lie in its folder, as server.txtpb.
        for (const auto& file : std::filesystem::recursive_directory_iterator(project / "src/features")) {
            if (file.path().filename() == "server.txtpb") add(file);
        }
        return texts;
    }();
    return scripts;
}

/// Copies the request's field of that name into the reply, if both have one.
void echo(const std::string& name, const Message& request, Message& reply) {
    const auto* from = request.GetDescriptor()->FindFieldByName(name);
    const auto* to = reply.GetDescriptor()->FindFieldByName(name);
    if (!from || !to) return;
    const int count = from->is_repeated() ? request.GetReflection()->FieldSize(request, from) : 1;
    for (int i = 0; i < count; ++i) {
        std::string value;
        // The value travels as text, so the two fields need the same name but not the same number
        // or integer width. The index must be -1 for a field that is not repeated.
        google::protobuf::TextFormat::PrintFieldValueToString(request, from, from->is_repeated() ? i : -1, &value);
        // A message needs braces and a scalar a colon: `role {id: 7}` against `id: 7`. Merging
        // appends to a repeated field of the reply and overwrites a single one that the script had
        // filled in.
        google::protobuf::TextFormat::MergeFromString(
            fmt::format(fmt::runtime(from->message_type() ? "{} {{{}}}" : "{}: {}"), name, value), &reply);
    }
}

/// Marks a reply as a refusal with that code, by its `err_code` or `error_code` and its `succ`.
void markRefused(Message& reply, int code) {
    const auto& read = *reply.GetReflection();
    for (const char* name : {"err_code", "error_code"}) {
        const auto* field = reply.GetDescriptor()->FindFieldByName(name);
        if (!field || field->is_repeated()) continue;
        // The setter must match the field's C++ type, as reflection aborts on a mismatch; a field
        // of another type stays as it is.
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32) read.SetInt32(&reply, field, code);
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT64) read.SetInt64(&reply, field, code);
    }
    if (const auto* succ = reply.GetDescriptor()->FindFieldByName("succ"); succ && succ->type() == succ->TYPE_BOOL)
        read.SetBool(&reply, succ, false);
}

// `end_time` and `cycle_end` name an end; `send_time` and `weekend` do not.
bool namesAnEnd(const std::string& field) {
    return field.starts_with("end") || text::contains(field, "_end");
}

/// The first field of the message, or of one within it, that names an end and holds a time (`since` or later) on a
/// day's first second: its message's and its own name.
std::optional<std::string> endOnAFirstSecond(const Message& message, int64_t since) {
    using google::protobuf::FieldDescriptor;
    const auto& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // Lists just the fields that are set, so the search enters no absent message.
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        const bool repeated = field->is_repeated();
        const int count = repeated ? reflection.FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i) {
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                const Message& inner =
                    repeated ? reflection.GetRepeatedMessage(message, field, i) : reflection.GetMessage(message, field);
                if (auto found = endOnAFirstSecond(inner, since)) return found;
                continue;
            }
            if (!namesAnEnd(field->name())) continue;
            // Stays 0 for a field that is neither integer type, which a positive `since` then
            // rules out.
            int64_t time = 0;
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT64)
                time = repeated ? reflection.GetRepeatedInt64(message, field, i) : reflection.GetInt64(message, field);
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32)
                time = repeated ? reflection.GetRepeatedInt32(message, field, i) : reflection.GetInt32(message, field);
            if (time >= since && Calendar::isMidnight(time))
                return message.GetDescriptor()->name() + "." + field->name();
        }
    }
    return std::nullopt;
}

/// Words without which a script has no timed rule.
const std::vector<std::string> TIMED_WORDS = {"every", "at:", "after:"};

/// Throws, naming the file, where a rule's `on` or a state's `after` names no news.
void checkNewsNames(const std::string& fileName, const Message& script) {
    std::vector<std::string> names;
    for (const Message* rule : entriesOf(script, "rule")) {
        if (ScriptRule(*rule).has("on")) names.push_back(ScriptRule(*rule).text("on"));
    }
    for (const Message* state : entriesOf(script, "state"))
        std::ranges::copy(ScriptRule(*state).texts("after"), std::back_inserter(names));
    try {
        for (const std::string& name : names) newsNamed(name);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(fileName + ": " + error.what());
    }
}

}  // namespace

Scripts::Scripts(Server& server) : server_(server), texts_(shippedScripts()) {
    for (const auto& [fileName, source] : texts_) unread_.insert(fileName);
    server_.changed.connect(*this, [this](Player& player, News subject) { hear(player, subject); });
}

const Calendar& Scripts::calendar() const {
    return server_.calendar();
}

// Goes by file name, then by the order of rules in the file, so the first of several fitting rules
// wins in answer(). The words are looked for in the raw text, to spare a parse; a chance hit costs
// no more than that parse, since `visit` decides on the rule itself. An empty list of words
// matches no script.
bool Scripts::findRule(Player& player, const std::vector<std::string>& words, const Visit& visit) const {
    for (const auto& [fileName, source] : texts_) {
        if (std::ranges::none_of(words, [&](const std::string& word) { return text::contains(source, word); }))
            continue;
        const auto script = parseScript(fileName, source, valuesOf(player));
        const auto rules = entriesOf(*script, "rule");
        // The index counts the rules closed to the role too, so it still points to the same rule
        // when the text is parsed again.
        for (size_t i = 0; i < rules.size(); ++i) {
            const ScriptRule rule(*rules[i]);
            if (rule.isOpenTo(player) && visit(fileName, i, rule)) return true;
        }
    }
    return false;
}

// Returns a reference, so that whyRefused() reads the very count that change() raises. A daily
// count goes by the day even in a rule that has a cycle.
int64_t& Scripts::countOf(const ScriptRule& rule, Player& player, const std::string& name, bool daily) const {
    if (daily) return player.daily(name);
    if (const auto cycle = rule.cycleAt(server_.calendar())) return player.ofCycle(name, *cycle);
    return player.counters[name];
}

// Tests the opening time, then the limits, then the costs; the first that fails gives the code.
// Nothing is taken or raised here.
int Scripts::whyRefused(const ScriptRule& rule, Player& player) const {
    if (!rule.isOpenAt(server_.calendar())) return ERR_ACTIVITY_NOT_OPEN;
    for (const ScriptRule::Limit& limit : rule.limits()) {
        const int64_t count = countOf(rule, player, limit.name, limit.daily);
        // A `most` of 0 sets no bound, though change() still counts. Unless the limit has its own
        // error, a count of 3 against a `most` of 3 gives ERR_TIMES_NOT_ENOUGH, and 1 against 1
        // gives ERR_ALREADY_FETCHED.
        if (limit.most > 0 && count >= limit.most)
            return limit.error ? limit.error : limit.most == 1 ? ERR_ALREADY_FETCHED : ERR_TIMES_NOT_ENOUGH;
    }
    for (const ScriptRule::Goods& cost : rule.goods("cost")) {
        if (const int lack = purse.lacks(player, cost)) return lack;
    }
    return 0;
}

// Expects that whyRefused() has returned 0, as it tests neither limits nor costs itself. Counts
// and marks are set before anything is given, so whoever hears `gave` or `mailed` finds them up to
// date.
bool Scripts::change(const ScriptRule& rule, Player& player, int64_t& drawn) {
    for (const ScriptRule::Goods& cost : rule.goods("cost")) purse.take(player, cost);
    for (const ScriptRule::Limit& limit : rule.limits()) ++countOf(rule, player, limit.name, limit.daily);
    const auto cycle = rule.cycleAt(server_.calendar());
    const auto mark = [&](const std::string& name, bool on) {
        if (cycle) return player.markFor(name, *cycle, on);
        if (on)
            player.marks.insert(name);
        else
            player.marks.erase(name);
    };
    for (const std::string& name : rule.texts("set")) mark(name, true);
    // Comes after `set`, so a name in both ends up cleared.
    for (const std::string& name : rule.texts("clear")) mark(name, false);
    for (const std::string& mark : rule.texts("set_today")) player.markToday(mark);
    for (const std::string& name : rule.texts("add")) ++countOf(rule, player, name, false);
    for (const std::string& name : rule.texts("add_today")) ++player.daily(name);
    for (const std::string& items : rule.texts("give")) gave.emit(player, items);
    for (const ScriptRule::Goods& gift : rule.goods("gift")) purse.give(player, gift);
    for (const ScriptRule::Letter& letter : rule.letters()) mailed.emit(player, letter);
    if (const auto pool = rule.texts("draw"); !pool.empty()) {
        // Counts from 1, as 0 stands for nothing drawn: a pool of 3 gives 1 to 3, and 3 takes
        // pool.at(2).
        drawn = Random::between(1, static_cast<int64_t>(pool.size()));
        gave.emit(player, pool.at(drawn - 1));
    }
    constexpr const char* CHANGES[] = {"cost",      "limit", "set",  "clear", "set_today", "add",
                                       "add_today", "give",  "gift", "draw",  "mail"};
    // Goes by the fields that the rule has, not by whether a value moved. A new kind of change
    // needs its field in the list as well, or follow() would reply with the counts from before it.
    return std::ranges::any_of(CHANGES, [&](const char* field) { return rule.has(field); });
}

// Marks and sends copies, as the parsed script is read-only. A rule with neither `refuse` nor
// `send` is refused without a reply.
void Scripts::refuse(const ScriptRule& rule, Player& player, int code) const {
    std::vector<std::unique_ptr<Message>> replies;
    for (const Message* written : rule.messages("refuse")) replies.emplace_back(written->New())->CopyFrom(*written);
    // Without a `refuse`, an empty reply of the kind that the rule would have sent first.
    if (replies.empty() && !rule.messages("send").empty()) replies.emplace_back(rule.messages("send").front()->New());
    for (const auto& reply : replies) {
        markRefused(*reply, code);
        player.send(*reply);
    }
}

// Parses the script twice when the rule changes something: first to test and apply it, then to
// reply. A reply that shows a count of 2 at the first parse thus shows 3 once the rule has raised
// it. A refusal returns before any change, `then` or state.
void Scripts::follow(const std::string& fileName, size_t index, Player& player, const Message* request) {
    ScriptValues values = valuesOf(player);
    {
        const auto script = parseScript(fileName, texts_.at(fileName), values);
        const ScriptRule rule(*entriesOf(*script, "rule").at(index));
        if (const int error = whyRefused(rule, player)) return refuse(rule, player, error);
        // Without a change the first parse still holds, so it serves for the reply, and no state
        // is pushed.
        if (!change(rule, player, values.drawn)) return reply(rule, player, request);
    }
    // Read again, so that the replies show the counts as they are now and what was drawn.
    const auto script = parseScript(fileName, texts_.at(fileName), values);
    reply(ScriptRule(*entriesOf(*script, "rule").at(index)), player, request);
    pushStates(player, [&](const std::string& file, const std::vector<std::string>&) { return file == fileName; });
}

// Sends the replies ahead of any `then`, so the client gets them before what follows. `request` is
// null when no client asked, as for a timed or named rule, and nothing is echoed then. The session
// is tested for each `then`, since a dispatched request may log the role out.
void Scripts::reply(const ScriptRule& rule, Player& player, const Message* request) {
    for (const Message* written : rule.messages("send")) {
        const std::unique_ptr<Message> reply(written->New());
        reply->CopyFrom(*written);
        for (const std::string& name : rule.texts("echo")) {
            if (request) echo(name, *request, *reply);
        }
        player.send(*reply);
    }
    for (const Message* next : rule.messages("then")) {
        if (player.session) server_.dispatch(*player.session, *next);
    }
}

// Copies the wanted requests first and dispatches them at the end: a parsed script is gone after
// its round of the loop, and a dispatched request may change the role whose values the loop reads.
void Scripts::pushStates(Player& player, const StateFilter& wanted) {
    if (!player.session) return;
    std::vector<std::unique_ptr<Message>> requests;
    for (const auto& [fileName, source] : texts_) {
        if (!text::contains(source, "state")) continue;
        const auto script = parseScript(fileName, source, valuesOf(player));
        for (const Message* state : entriesOf(*script, "state")) {
            const ScriptRule entry(*state);
            if (!wanted(fileName, entry.texts("after"))) continue;
            for (const Message* request : entry.messages("request")) {
                requests.emplace_back(request->New())->CopyFrom(*request);
            }
        }
    }
    for (const auto& request : requests) server_.dispatch(*player.session, *request);
}

// Follows the rule from within the visit and returns true at once, so no later rule is tried on
// the role it has changed.
bool Scripts::answer(Player& player, const Message& request) {
    return findRule(player, {request.GetDescriptor()->name()},
                    [&](const std::string& file, size_t i, const ScriptRule& rule) {
                        if (!rule.fits(request)) return false;
                        follow(file, i, player, &request);
                        return true;
                    });
}

void Scripts::greet(Player& player) {
    // `every` and `after` count from here, so each new entry into the game starts them again.
    enteredAt_[player.id] = server_.calendar().now();
    forEachRule(player, {"on_enter"}, [](const ScriptRule& rule) { return rule.flag("on_enter"); });
    pushStates(player, [](const std::string&, const std::vector<std::string>&) { return true; });
}

void Scripts::hear(Player& player, News news) {
    if (!server_.isInGame(player)) return;
    const std::string name(nameOf(news));
    forEachRule(player, {name}, [&](const ScriptRule& rule) { return rule.text("on") == name; });
    pushStates(player, [&](const std::string&, const std::vector<std::string>& after) {
        return std::ranges::find(after, name) != after.end();
    });
}

void Scripts::add(const std::string& fileName, std::string text) {
    texts_[fileName] = std::move(text);
    unread_.insert(fileName);
}

// Keeps the `offered_` words and the times of entry.
void Scripts::clear() {
    texts_.clear();
    timed_.clear();
    unread_.clear();
}

void Scripts::readTimedRules() {
    while (!unread_.empty()) {
        const std::string& fileName = *unread_.begin();
        std::vector<TimedRule> found;
        const std::string& source = texts_.at(fileName);
        // `after:` also finds a state's list of news, which costs a parse that may yield no timed
        // rule.
        if (std::ranges::any_of(TIMED_WORDS, [&](const std::string& word) { return text::contains(source, word); })) {
            // The times are read as written; only what a rule does is read again for the role it is followed for.
            Player nobody;
            const auto script = parseScript(fileName, source, valuesOf(nobody));
            const auto rules = entriesOf(*script, "rule");
            for (size_t i = 0; i < rules.size(); ++i) {
                const ScriptRule rule(*rules[i]);
                TimedRule timed{
                    .fileName = fileName, .index = i, .every = rule.number("every"), .after = rule.number("after")};
                // `05:30` becomes 5 * 3600 + 30 * 60 = 19800. A text not of two parts leaves the
                // rule without an `at`.
                if (const auto at = text::split(rule.text("at"), ":"); at.size() == 2)
                    timed.at = text::toInt(at[0]).value_or(0) * 3600 + text::toInt(at[1]).value_or(0) * 60;
                if (timed.every > 0 || timed.after > 0 || timed.at) found.push_back(std::move(timed));
            }
        }
        if (found.empty()) {
            timed_.erase(fileName);
        } else {
            timed_[fileName] = std::move(found);
        }
        // Must come last, as `fileName` refers to this entry of the set. Should the parse throw,
        // the name stays and is read again at the next tick.
        unread_.erase(unread_.begin());
    }
}

/// Whether a rule falls due between `last` and now, for a role that entered at `entered`.
bool Scripts::isDue(const TimedRule& rule, int64_t entered, int64_t last) const {
    const Calendar& calendar = server_.calendar();
    const int64_t now = calendar.now();
    if (rule.every > 0) {
        // Due when a multiple of `every` since the entry was passed after `since`. With `every`
        // 60, entry at 1000, `last` 1059 and now 1061, 61 / 60 = 1 exceeds 59 / 60 = 0. Several
        // multiples within one long gap make the rule due once.
        const int64_t since = std::max(last, entered);
        return (now - entered) / rule.every > (since - entered) / rule.every;
    }
    if (rule.after > 0) return last < entered + rule.after && entered + rule.after <= now;
    if (!rule.at) return false;
    int64_t time = calendar.midnight() + *rule.at;
    // Just past midnight, today's time still lies ahead and the latest one was yesterday's. An
    // `at` of 23:59 is thus still found when one tick came at 23:58 and the next at 00:01.
    if (time > now) time -= Calendar::SECONDS_A_DAY;
    return last < time && time <= now;
}

void Scripts::tick() {
    readTimedRules();
    // `lastTick_` moves on even if the next line returns. The first tick has no earlier time to
    // compare with, and a clock set back makes nothing due but is the new start.
    const int64_t now = server_.calendar().now(), last = std::exchange(lastTick_, now);
    if (last == 0 || now <= last || timed_.empty()) return;
    for (Player* player : server_.playersInGame()) {
        const int64_t entered = enteredAt_[player->id];
        std::vector<std::pair<std::string, size_t>> due;
        for (const auto& [fileName, rules] : timed_) {
            std::shared_ptr<const Message> script;
            for (const TimedRule& timed : rules) {
                if (!isDue(timed, entered, last)) continue;
                // Its `if` and `unless` are read as the script stands for this role.
                if (!script) script = parseScript(fileName, texts_.at(fileName), valuesOf(*player));
                if (ScriptRule(*entriesOf(*script, "rule").at(timed.index)).isOpenTo(*player))
                    due.emplace_back(fileName, timed.index);
            }
        }
        // Followed once the search is over, so that no rule changes the role, or `timed_`, while
        // the loops above still read them.
        for (const auto& [fileName, index] : due) follow(fileName, index, *player, nullptr);
    }
}

// A rule of that name that is closed to the role counts as missing, since findRule() passes it
// over.
void Scripts::play(Player& player, const std::string& name) {
    if (!forEachRule(player, {name}, [&](const ScriptRule& rule) { return rule.text("name") == name; }))
        throw std::invalid_argument("no script rule is named " + name);
}

bool Scripts::forEachRule(Player& player, const std::vector<std::string>& words,
                          const std::function<bool(const ScriptRule&)>& chosen) {
    std::vector<std::pair<std::string, size_t>> due;
    // The visit returns false so that the search goes on to the end. The rules are thus chosen by
    // the role as it was before the first of them acted.
    findRule(player, words, [&](const std::string& file, size_t i, const ScriptRule& rule) {
        if (chosen(rule)) due.emplace_back(file, i);
        return false;
    });
    for (const auto& [file, i] : due) follow(file, i, player, nullptr);
    return !due.empty();
}

// Looks at rules whether open or not, for a blank role, where findRule() would pass over the
// closed ones.
void Scripts::checkAll() const {
    Player nobody;
    for (const auto& [fileName, source] : texts_)
        checkNewsNames(fileName, *parseScript(fileName, source, valuesOf(nobody)));
}

void Scripts::checkEnds() const {
    // A number below the year before the opening is no time: a count, an id, a number of seconds.
    constexpr int64_t A_YEAR = 366 * Calendar::SECONDS_A_DAY;
    const int64_t since = calendar().openedTime() - A_YEAR;
    Player nobody;
    // Stops at the first such end, so a second one comes to light in a later run.
    for (const auto& [fileName, source] : texts_) {
        if (const auto end = endOnAFirstSecond(*parseScript(fileName, source, valuesOf(nobody)), since))
            throw std::runtime_error(fileName + ": " + *end +
                                     " ends on a day's first second, where an end is the last second of its day");
    }
}

}  // namespace devserver
