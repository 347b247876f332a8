/*
 * Turns the text of a server script into protobuf messages and answers questions about its rules.
 * A script is read in two passes: `withValues` first writes the role's and the calendar's numbers
 * in place of the `$words`, then the text format parses the result against a schema put together
 * at run time, and `parseScript` keeps that reading by file. `entriesOf` takes the rules out of
 * the parsed script, and a `ScriptRule` wraps one of them, reading its fields by name through
 * reflection. `fits`, `isOpenTo` and `isOpenAt` each test a different part of a rule, so a caller
 * that wants all the conditions has to ask all three. Rules and the messages they hand out point
 * into the parsed script, so its shared pointer has to be held as long as they are used.
 */
#include "devserver/core/ScriptRule.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "base/Containers.h"
#include "base/Kept.h"
#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/Calendar.h"

namespace devserver {
namespace {

namespace pb = google::protobuf;

/// `Messages` gets a field for each message kind, so the text format checks a script against the whole schema.
constexpr const char* SCRIPT_SCHEMA = R"(
    name: "script.proto"
    message_type { name: "Messages" oneof_decl { name: "kind" } }
    message_type {
        name: "Script"
        field { number: 1 name: "rule" label: LABEL_REPEATED type_name: "Rule" }
        field { number: 2 name: "state" label: LABEL_REPEATED type_name: "State" }
    }
    message_type {
        name: "State"
        field { number: 1 name: "request" label: LABEL_REPEATED type_name: "Messages" }
        field { number: 2 name: "after" label: LABEL_REPEATED type: TYPE_STRING }
    }
    message_type {
        name: "Goods"
        field { number: 1 name: "item" type: TYPE_INT64 }
        field { number: 2 name: "money" type: TYPE_INT32 }
        field { number: 3 name: "num" type: TYPE_INT64 }
        field { number: 4 name: "exp" type: TYPE_BOOL }
    }
    message_type {
        name: "Letter"
        field { number: 1 name: "title" type: TYPE_STRING }
        field { number: 2 name: "text" type: TYPE_STRING }
        field { number: 3 name: "give" type: TYPE_STRING }
    }
    message_type {
        name: "Limit"
        field { number: 1 name: "daily" type: TYPE_STRING }
        field { number: 2 name: "total" type: TYPE_STRING }
        field { number: 3 name: "most" type: TYPE_INT64 }
        field { number: 4 name: "error" type: TYPE_INT32 }
    }
    message_type {
        name: "Open"
        field { number: 1 name: "first_day" type: TYPE_INT32 }
        field { number: 2 name: "last_day" type: TYPE_INT32 }
        field { number: 3 name: "weekday" label: LABEL_REPEATED type: TYPE_INT32 }
        field { number: 4 name: "from" type: TYPE_STRING }
        field { number: 5 name: "to" type: TYPE_STRING }
    }
    message_type {
        name: "Rule"
        field { number: 1 name: "when" type_name: "Messages" }
        field { number: 2 name: "on_enter" type: TYPE_BOOL }
        field { number: 3 name: "name" type: TYPE_STRING }
        field { number: 4 name: "if" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 5 name: "unless" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 6 name: "set" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 7 name: "clear" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 8 name: "echo" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 9 name: "give" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 10 name: "send" label: LABEL_REPEATED type_name: "Messages" }
        field { number: 11 name: "then" label: LABEL_REPEATED type_name: "Messages" }
        field { number: 12 name: "on" type: TYPE_STRING }
        field { number: 13 name: "every" type: TYPE_INT64 }
        field { number: 14 name: "at" type: TYPE_STRING }
        field { number: 15 name: "after" type: TYPE_INT64 }
        field { number: 16 name: "set_today" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 17 name: "open" type_name: "Open" }
        field { number: 18 name: "limit" label: LABEL_REPEATED type_name: "Limit" }
        field { number: 19 name: "cost" label: LABEL_REPEATED type_name: "Goods" }
        field { number: 20 name: "gift" label: LABEL_REPEATED type_name: "Goods" }
        field { number: 21 name: "draw" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 22 name: "add" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 23 name: "add_today" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 24 name: "refuse" label: LABEL_REPEATED type_name: "Messages" }
        field { number: 25 name: "cycle" type: TYPE_INT64 }
        field { number: 26 name: "mail" label: LABEL_REPEATED type_name: "Letter" }
    })";

// The pool lies over the generated one, so the schema can name compiled message types, and the
// factory and pool are static because the prototype and its descriptors live in them. The schema
// is built once, on the first call.
const Message& scriptPrototype() {
    static pb::DescriptorPool pool(pb::DescriptorPool::generated_pool());
    static pb::DynamicMessageFactory factory;
    static const Message& prototype = []() -> const Message& {
        pb::FileDescriptorProto file;
        pb::TextFormat::ParseFromString(SCRIPT_SCHEMA, &file);
        // A type name resolves only in files that this one depends on, so the catalog's files have
        // to be listed before `BuildFile`.
        for (const char* schema : MessageCatalog::schemaFiles()) file.add_dependency(schema);
        pb::DescriptorProto& messages = *file.mutable_message_type(0);
        // One kind a block, as one of: a message of the dynamic factory keeps room for each field that is not, and a
        // block with a field for each of the catalog's kinds then took 12 KB, kept for as long as its script.
        for (const MessageKind& kind : MessageCatalog::all()) {
            // The field is added before its number is read, so the numbers run from 1 in the
            // catalog's order. Scripts name fields rather than number them, so a change in that
            // order does not alter what a script means.
            pb::FieldDescriptorProto& field = *messages.add_field();
            field.set_number(messages.field_size());
            field.set_name(kind.name);
            field.set_type_name(kind.prototype->GetTypeName());
            field.set_oneof_index(0);
        }
        // Makes the messages inside a script objects of the compiled classes, with the same
        // descriptors as real requests, which `fits` compares by address. It has to be set before
        // `GetPrototype`, which settles the classes of the fields.
        factory.SetDelegateToGeneratedFactory(true);
        return *factory.GetPrototype(pool.BuildFile(file)->FindMessageTypeByName("Script"));
    }();
    return prototype;
}

// A word is lower-case letters and underscores; a name after the dot may also have capitals,
// digits and further dots. So `$daily.shop.Buy2` is the word "daily" with the name "shop.Buy2",
// while `$day2` is the word "day" followed by a plain 2.
bool isWordByte(char byte, bool inName) {
    return (byte >= 'a' && byte <= 'z') || byte == '_' ||
           (inName && ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '.'));
}

/// `$cycle_day.N`, `$cycle_start.N`, `$cycle_end.N` and `$cycle_left.N`: the event that runs in cycles of N days from
/// the opening day, as `Calendar::cycle` gives it; `$merge_day.N` and its kin count them from the merge's day
/// (`Calendar::cycleSinceMerge`), so that a merged server's event of its first N days is their first cycle.
constexpr char CYCLE_WORD[] = "cycle_";
// As long as `CYCLE_WORD`, and it has to stay so: `cycleValueOf` chooses between the two arrays
// with a conditional, which is still an array that `std::size` accepts only while both have the
// same length.
constexpr char MERGE_CYCLE_WORD[] = "merge_";
/// The longest cycle that a script may name, a year.
constexpr int64_t MOST_CYCLE_DAYS = 366;

/// `$days_end.N`: the last second of N whole days from today's midnight, so `$days_end.1` is today's end and
/// `$days_end.0` yesterday's.
constexpr char DAYS_END_WORD[] = "days_end";

// Looks at the beginning only. `valueOf` asks this before it looks among the domains' words, so an
// offered word that begins with either prefix would never be found.
bool isCycleWord(const std::string& word) {
    return word.starts_with(CYCLE_WORD) || word.starts_with(MERGE_CYCLE_WORD);
}

/// The words that stand for an end, which is always the last second of its day or cycle: they take no `+N` or `-N`,
/// so that an end cannot be written as the first second after it.
bool isEndWord(const std::string& word) {
    return word == DAYS_END_WORD || (isCycleWord(word) && word.ends_with("_end"));
}

// Takes 0 to 366 days; for anything else it gives no value, and `withValues` then leaves the word
// as it was written.
std::optional<int64_t> daysEndOf(const std::string& days, const Calendar& calendar) {
    const auto count = text::toInt(days);
    if (!count || *count < 0 || *count > MOST_CYCLE_DAYS) return std::nullopt;
    return Calendar::lastSecondOf(calendar.midnight(), *count);
}

// The length has to be 1 to 366 days. `$cycle_day` without a number comes here with empty `days`
// and gets no value, as does an unknown part such as `$cycle_middle.7`.
std::optional<int64_t> cycleValueOf(const std::string& word, const std::string& days, const Calendar& calendar) {
    const auto length = text::toInt(days);
    if (!length || *length < 1 || *length > MOST_CYCLE_DAYS) return std::nullopt;
    const bool sinceMerge = word.starts_with(MERGE_CYCLE_WORD);
    // `std::size` counts the closing zero of the array, hence the 1 taken off: six letters go, and
    // "merge_left" becomes "left".
    const std::string_view part =
        std::string_view(word).substr(std::size(sinceMerge ? MERGE_CYCLE_WORD : CYCLE_WORD) - 1);
    const Calendar::Cycle cycle = sinceMerge ? calendar.cycleSinceMerge(*length) : calendar.cycle(*length);
    if (part == "day") return cycle.day;
    if (part == "start") return cycle.start;
    if (part == "end") return cycle.end;
    if (part == "left") return cycle.left;
    return std::nullopt;
}

// The built-in words are tried first, so a domain's word of the same name is hidden by them. No
// value means that the word is unknown or its name is out of range.
std::optional<int64_t> valueOf(const std::string& word, const std::string& name, const ScriptValues& values) {
    const Calendar& calendar = values.calendar;
    Player& player = values.player;
    // A count of today needs a calendar to tell the day, so a role without a clock reads as 0
    // here.
    if (word == "daily") return player.clock ? player.daily(name) : 0;
    if (word == "total") return valueOr(player.counters, name);
    if (word == "now") return calendar.now();
    if (word == "opened") return calendar.openedTime();
    if (word == "day") return calendar.serverDay();
    if (word == "today") return calendar.midnight();
    if (word == "tomorrow") return calendar.tomorrow();
    if (word == "weekday") return calendar.weekday();
    if (isCycleWord(word)) return cycleValueOf(word, name, calendar);
    if (word == DAYS_END_WORD) return daysEndOf(name, calendar);
    if (word == "role_id") return player.id;
    if (word == "drawn") return values.drawn;
    // The domain's function gets the role itself, not a copy, so it has to be one that may run on
    // each reading of a script.
    if (const ScriptNumber* number = values.offered ? findIn(*values.offered, word) : nullptr) return (*number)(player);
    return std::nullopt;
}

/// Replaces each `$word` or `$word.NAME`, with any "+N" or "-N" that follows it, by its value plus or minus N;
/// `$role_name` goes inside a text. A word that means nothing is left for the parser to report.
std::string withValues(const std::string& source, const ScriptValues& values) {
    // `at` is the first byte of the source not yet dealt with. What is written into `result` is
    // not searched again, so a value can never bring in another `$word`.
    std::string result;
    size_t at = 0;
    for (size_t dollar; (dollar = source.find('$', at)) != source.npos;) {
        result.append(source, at, dollar - at);
        size_t end = dollar + 1;
        while (end < source.size() && isWordByte(source[end], false)) ++end;
        const std::string word = source.substr(dollar + 1, end - dollar - 1);
        std::string name;
        // Only these words take a name. After any other word the dot stays in the source and is
        // copied as plain text.
        if ((word == "daily" || word == "total" || word == DAYS_END_WORD || isCycleWord(word)) && end < source.size() &&
            source[end] == '.') {
            const size_t start = ++end;
            while (end < source.size() && isWordByte(source[end], true)) ++end;
            name = source.substr(start, end - start);
        }
        // Set before the branches that `continue`, so that each of them goes on right after the
        // word; only an offset that is used moves it further.
        at = end;
        if (word == "role_name") {
            // Each byte becomes a backslash and three octal digits, "A" being \101, so a quote,
            // backslash or line break in a name cannot end the text around it. Three digits are
            // always written, so that a digit after the name is not read as part of the escape.
            // The cast keeps bytes above 127 from turning negative.
            for (const char byte : values.player.name)
                result += fmt::format("\\{:03o}", static_cast<unsigned char>(byte));
            continue;
        }
        const auto value = valueOf(word, name, values);
        if (!value) {
            result.append(source, dollar, end - dollar);
            continue;
        }
        int64_t offset = 0;
        // The sign has to touch the word and a digit has to touch the sign: `$now+60` has an
        // offset, `$now + 60` has none.
        const bool offsetFollows =
            end + 1 < source.size() && (source[end] == '+' || source[end] == '-') && std::isdigit(source[end + 1]);
        if (offsetFollows && isEndWord(word)) {
            // Left for the parser to report: an end moved by seconds is no longer its day's last second.
            result.append(source, dollar, end - dollar);
            continue;
        }
        if (offsetFollows) {
            size_t length = 0;
            // Twenty bytes hold a sign and the 19 digits of the largest `int64_t`. `stoll` reads
            // the sign too and stops at the first byte that is no digit: for "-60 }" it gives -60
            // and a length of 3, so `$now-60` at 1000 is written as 940.
            offset = std::stoll(source.substr(end, 20), &length);
            at = end + length;
        }
        result += text::number(*value + offset);
    }
    // What follows the last word, or the whole source when it has no dollar sign.
    return result + source.substr(at);
}

// Keeps the first error only, since later ones often just follow from it. The parser counts lines
// from 0, hence the 1 added. The values put in bring no line breaks, so the line is also the one
// in the script file.
struct FirstError : pb::io::ErrorCollector {
    void AddError(int line, int, const std::string& message) override {
        if (text.empty()) text = fmt::format("{}: {}", line + 1, message);
    }
    std::string text;
};

/// Seconds after midnight of "HH:MM".
std::optional<int> timeOfDay(const std::string& text) {
    // "12:30" is 45000. The parts are not held to a clock's range, so "24:00" is 86400 and, as a
    // `to`, lets the day run to its end. Other than two numbers gives none, which `isOpenAt` takes
    // as no bound.
    const auto pieces = text::split(text, ":");
    if (pieces.size() != 2) return std::nullopt;
    const auto hours = text::toInt(pieces[0]), minutes = text::toInt(pieces[1]);
    if (!hours || !minutes) return std::nullopt;
    return static_cast<int>(*hours * 3600 + *minutes * 60);
}

}  // namespace

std::shared_ptr<const Message> parseScript(const std::string& fileName, const std::string& source,
                                           const ScriptValues& values) {
    // A script reads the same for every role and time whose values it writes the same, so the last text of each
    // file is kept parsed: a greeting and the answers after it mostly read what was read just before. The prototype's
    // factory is made first, so that it outlives what is kept.
    const Message& prototype = scriptPrototype();
    static KeptReadings<std::string, std::shared_ptr<const Message>> parsed;
    std::string text = withValues(source, values);
    return parsed.get(fileName, text, [&] {
        std::shared_ptr<Message> script(prototype.New());
        FirstError error;
        pb::TextFormat::Parser parser;
        parser.RecordErrorsTo(&error);
        // The error text begins with its line, so the message reads as file:line: reason.
        if (!parser.ParseFromString(text, script.get())) throw std::runtime_error(fileName + ":" + error.text);
        return std::shared_ptr<const Message>(std::move(script));
    });
}

// `ListFields` gives only the fields that are set, in order of their numbers. A `Messages` is one
// `oneof`, so it yields one message or, when empty, none. Each field set in `holder` has to be a
// message, and the pointers are good only as long as `holder` is.
std::vector<const Message*> contentsOf(const Message& holder) {
    std::vector<const pb::FieldDescriptor*> fields;
    holder.GetReflection()->ListFields(holder, &fields);
    std::vector<const Message*> messages;
    for (const auto* field : fields) {
        if (field->is_repeated()) {
            for (int i = 0; i < holder.GetReflection()->FieldSize(holder, field); ++i)
                messages.push_back(&holder.GetReflection()->GetRepeatedMessage(holder, field, i));
        } else {
            messages.push_back(&holder.GetReflection()->GetMessage(holder, field));
        }
    }
    return messages;
}

// `field` has to name a repeated message field of the script's type, "rule" or "state" for a whole
// script. The entries keep the order in which the script wrote them.
std::vector<const Message*> entriesOf(const Message& script, const char* field) {
    std::vector<const Message*> entries;
    const auto* descriptor = script.GetDescriptor()->FindFieldByName(field);
    for (int i = 0; i < script.GetReflection()->FieldSize(script, descriptor); ++i)
        entries.push_back(&script.GetReflection()->GetRepeatedMessage(script, descriptor, i));
    return entries;
}

// Keeps a reference, not a copy: the parsed script has to outlive the rule.
ScriptRule::ScriptRule(const Message& rule) : rule_(rule) {}

namespace {

// The name has to be one that `SCRIPT_SCHEMA` gives that message type, since the descriptor found
// is used without a check. A field renamed there has to be renamed in the calls here as well.
const pb::FieldDescriptor& fieldOf(const Message& message, const char* name) {
    return *message.GetDescriptor()->FindFieldByName(name);
}

}  // namespace

// Reflection does not allow `HasField` on a list, so lists are measured instead. A single field
// counts as given once it is written, even with its default: `cycle: 0` is given, though `cycleAt`
// finds no cycle in it.
bool ScriptRule::has(const char* name) const {
    const auto& field = fieldOf(rule_, name);
    const auto& read = *rule_.GetReflection();
    return field.is_repeated() ? read.FieldSize(rule_, &field) > 0 : read.HasField(rule_, &field);
}

bool ScriptRule::flag(const char* name) const {
    return rule_.GetReflection()->GetBool(rule_, &fieldOf(rule_, name));
}

// For the `TYPE_INT64` fields alone (`every`, `after`, `cycle`), as reflection insists on the
// exact type. A field not given reads as 0.
int64_t ScriptRule::number(const char* name) const {
    return rule_.GetReflection()->GetInt64(rule_, &fieldOf(rule_, name));
}

std::string ScriptRule::text(const char* name) const {
    return rule_.GetReflection()->GetString(rule_, &fieldOf(rule_, name));
}

std::vector<std::string> ScriptRule::texts(const char* name) const {
    const auto list = rule_.GetReflection()->GetRepeatedFieldRef<std::string>(rule_, &fieldOf(rule_, name));
    return {list.begin(), list.end()};
}

// A rule writes one block for each message, as a block holds a single kind; the blocks are opened
// here and their contents joined in the script's order.
std::vector<const Message*> ScriptRule::messages(const char* name) const {
    std::vector<const Message*> all;
    for (const Message* holder : entriesOf(rule_, name))
        std::ranges::copy(contentsOf(*holder), std::back_inserter(all));
    return all;
}

// Fields left out read as 0 or false, so `gift { item: 5 num: 2 }` becomes item 5, money 0, num 2
// and no experience. The values are given by position and have to follow the order of the members
// of `Goods`.
std::vector<ScriptRule::Goods> ScriptRule::goods(const char* name) const {
    std::vector<Goods> all;
    for (const Message* entry : entriesOf(rule_, name)) {
        const auto& read = *entry->GetReflection();
        all.push_back({read.GetInt64(*entry, &fieldOf(*entry, "item")),
                       read.GetInt32(*entry, &fieldOf(*entry, "money")), read.GetInt64(*entry, &fieldOf(*entry, "num")),
                       read.GetBool(*entry, &fieldOf(*entry, "exp"))});
    }
    return all;
}

std::vector<ScriptRule::Limit> ScriptRule::limits() const {
    std::vector<Limit> all;
    for (const Message* entry : entriesOf(rule_, "limit")) {
        const auto& read = *entry->GetReflection();
        const std::string daily = read.GetString(*entry, &fieldOf(*entry, "daily"));
        // `daily` wins when both names are written. `limit { total: "chest" most: 3 }` gives the
        // name "chest", not daily, at most 3.
        all.push_back({daily.empty() ? read.GetString(*entry, &fieldOf(*entry, "total")) : daily, !daily.empty(),
                       read.GetInt64(*entry, &fieldOf(*entry, "most")),
                       read.GetInt32(*entry, &fieldOf(*entry, "error"))});
    }
    return all;
}

std::vector<ScriptRule::Letter> ScriptRule::letters() const {
    std::vector<Letter> all;
    for (const Message* entry : entriesOf(rule_, "mail")) {
        const auto& read = *entry->GetReflection();
        // All three are strings, so the compiler would not notice two of them swapped: the order
        // has to stay that of `Letter`.
        all.push_back({read.GetString(*entry, &fieldOf(*entry, "title")),
                       read.GetString(*entry, &fieldOf(*entry, "text")),
                       read.GetString(*entry, &fieldOf(*entry, "give"))});
    }
    return all;
}

// With the partial scope only what the pattern sets is compared, so a pattern with no fields fits
// any request of its type, and the pattern has to be the first argument. A rule without `when`
// reads as an empty `Messages` and fits nothing.
bool ScriptRule::fits(const Message& request) const {
    pb::util::MessageDifferencer differencer;
    differencer.set_scope(pb::util::MessageDifferencer::PARTIAL);
    const Message& when = rule_.GetReflection()->GetMessage(rule_, &fieldOf(rule_, "when"));
    return std::ranges::any_of(contentsOf(when), [&](const Message* pattern) {
        // The types are compared first because the differencer must not be given messages of two
        // different types.
        return pattern->GetDescriptor() == request.GetDescriptor() && differencer.Compare(*pattern, request);
    });
}

// A `cycle` not given reads as 0 and means none. The days are counted from the opening, never from
// the merge.
std::optional<Calendar::Cycle> ScriptRule::cycleAt(const Calendar& calendar) const {
    const int64_t days = number("cycle");
    if (days <= 0) return std::nullopt;
    return calendar.cycle(days);
}

bool ScriptRule::isOpenTo(Player& player) const {
    // With a cycle only the marks of that cycle are looked at, so a lasting mark of the same name
    // does not count. A role without a clock has no cycle to tell, and its other marks are used
    // instead.
    const auto cycle = player.clock ? cycleAt(*player.clock) : std::nullopt;
    const auto marked = [&](const std::string& mark) {
        return cycle ? player.hasMarkOf(mark, *cycle) : player.hasMark(mark);
    };
    // All of `if` and none of `unless` have to be marked; an empty list asks for nothing, so a
    // rule with neither is open to every role.
    return std::ranges::all_of(texts("if"), marked) && std::ranges::none_of(texts("unless"), marked);
}

bool ScriptRule::isOpenAt(const Calendar& calendar) const {
    if (!has("open")) return true;
    const Message& open = rule_.GetReflection()->GetMessage(rule_, &fieldOf(rule_, "open"));
    const auto& read = *open.GetReflection();
    const int day = calendar.serverDay();
    const int first = read.GetInt32(open, &fieldOf(open, "first_day")),
              last = read.GetInt32(open, &fieldOf(open, "last_day"));
    // Both days are included, and a `last_day` of 0, also when it is not given, sets no end: 3 and
    // 5 allow the days 3, 4 and 5, while 3 alone allows every day from the third on.
    if (day < first || (last > 0 && day > last)) return false;
    const auto weekdays = read.GetRepeatedFieldRef<int32_t>(open, &fieldOf(open, "weekday"));
    // No `weekday` at all means any day of the week.
    if (!weekdays.empty() && std::find(weekdays.begin(), weekdays.end(), calendar.weekday()) == weekdays.end())
        return false;
    const auto from = timeOfDay(read.GetString(open, &fieldOf(open, "from")));
    const auto to = timeOfDay(read.GetString(open, &fieldOf(open, "to")));
    // `from` is included and `to` is not: "12:00" to "14:00" runs from second 43200 to second
    // 50399, so a rule that begins at "14:00" follows without overlap. Both bounds are of the same
    // day, so `from` has to be the earlier one for any time to pass.
    return (!from || calendar.secondsOfDay() >= *from) && (!to || calendar.secondsOfDay() < *to);
}

}  // namespace devserver
