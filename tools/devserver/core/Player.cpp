/*
 * Keeps one role's records, counts by period and days of presence, and carries them to JSON and
 * back. Daily and weekly counts and the marks of today all go through `counted`, which files them
 * under the period's number, so a new day starts from zero without any reset. What depends on time
 * needs `clock`, which `parse` does not set.
 */
#include "devserver/core/Player.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <set>

#include "base/Text.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/Session.h"

namespace devserver {
namespace {

/// Before the name of a mark of today among the counts of the day.
const std::string TODAYS_MARK = "mark ";
/// The days kept of each key, and the periods of each count: as many as the longest cycle of an event has days.
constexpr size_t DAYS_KEPT = 366;

/// Drops the entries farthest from `near`, before or after it, while more than are kept are left: a clock moved back
/// keeps the days ahead.
template <class Ordered, class KeyOf>
void keepNearest(Ordered& entries, int64_t near, KeyOf keyOf) {
    // With `near` 1000, a first of 600 and a last of 1100, the first goes (400 >= 100); on a tie
    // the older one goes. An entry at `near` itself outlasts the others, which `counted` relies
    // on.
    while (entries.size() > DAYS_KEPT) {
        const int64_t first = keyOf(*entries.begin()), last = keyOf(*entries.rbegin());
        entries.erase(near - first >= last - near ? entries.begin() : std::prev(entries.end()));
    }
}

}  // namespace

Player::Player() = default;
Player::~Player() = default;

// Makes an empty record at the first request, where `findSaved` gives null and leaves the records
// as they are.
Message& Player::saved(const Message& prototype, const std::string& key) {
    auto& record = records_[prototype.GetTypeName() + "/" + key];
    if (!record) record.reset(prototype.New());
    return *record;
}

const Message* Player::findSaved(const Message& prototype, const std::string& key) const {
    const auto found = records_.find(prototype.GetTypeName() + "/" + key);
    return found == records_.end() ? nullptr : found->second.get();
}

const Calendar& Player::calendar() const {
    if (!clock) throw std::logic_error("no server keeps " + name);
    return *clock;
}

int64_t& Player::daily(const std::string& key) {
    return counted(key, calendar().today());
}

int64_t& Player::weekly(const std::string& key) {
    return counted(key, calendar().week());
}

// Looks at `clock` first, since `daily` would throw for a role that no server keeps.
bool Player::hasMark(const std::string& mark) {
    return marks.contains(mark) || (clock && daily(TODAYS_MARK + mark) > 0);
}

void Player::markToday(const std::string& mark) {
    daily(TODAYS_MARK + mark) = 1;
}

// Day and week numbers share one map per key, so a key must stay with either `daily` or `weekly`.
// Use the reference at once: a later call for another period of the key erases an entry that is
// still zero.
int64_t& Player::counted(const std::string& key, int64_t period) {
    auto& periods = periodic_[key];
    const auto [asked, isNew] = periods.try_emplace(period, 0);
    if (isNew) {
        // A period read but never counted in holds nothing worth keeping.
        std::erase_if(periods, [&](const auto& entry) { return entry.second == 0 && entry.first != period; });
        keepNearest(periods, period, [](const auto& entry) { return entry.first; });
    }
    return asked->second;
}

// Asking counts today as well, so the two counts built on this include it without a separate call.
const std::set<int64_t>& Player::cameInToday(const std::string& key) {
    std::set<int64_t>& days = daysIn_[key];
    const int64_t today = calendar().midnight();
    days.insert(today);
    keepNearest(days, today, [](int64_t day) { return day; });
    return days;
}

int64_t Player::daysCameIn(const std::string& key, const Calendar::Cycle& cycle) {
    const std::set<int64_t>& days = cameInToday(key);
    // Days are stored as their midnights. A cycle's `end` is one second before the next midnight,
    // so seven days give at most 7.
    return std::distance(days.lower_bound(cycle.start), days.upper_bound(cycle.end));
}

// Adds the cycle's earliest day not yet counted, even one still ahead. Today is passed over,
// because `cameInToday` adds it anyway and the total would not rise. With days 1 and 3 counted and
// today day 3, the first call adds day 2, the next day 4; a full cycle stays as it is.
void Player::countDayCameIn(const std::string& key, const Calendar::Cycle& cycle) {
    std::set<int64_t>& days = daysIn_[key];
    const int64_t today = calendar().midnight();
    for (int64_t day = cycle.start; day <= cycle.end; day += Calendar::SECONDS_A_DAY) {
        if (day != today && days.insert(day).second) return;
    }
}

int64_t Player::daysInARowCameIn(const std::string& key, const Calendar::Cycle& cycle) {
    const std::set<int64_t>& days = cameInToday(key);
    int64_t count = 0;
    // Walks back from today to the first gap or the cycle's start: days 1, 2, 4 and 5 on day 5
    // give 2.
    for (int64_t day = calendar().midnight(); day >= cycle.start && days.contains(day); day -= Calendar::SECONDS_A_DAY)
        ++count;
    return count;
}

void Player::send(const Message& message) const {
    if (session) session->send(message);
}

std::string Player::serialize() const {
    std::map<std::string, std::string> records;
    // Serialized messages are raw bytes, while JSON strings must be valid UTF-8, hence the hex.
    for (const auto& [key, record] : records_) records[key] = text::toHex(record->SerializeAsString());
    std::map<std::string, std::map<int64_t, int64_t>> periodic;
    for (const auto& [key, periods] : periodic_) {
        for (const auto& [period, count] : periods) {
            // Merely reading a count creates a zero entry; a missing one reads as zero again, so
            // none is written.
            if (count != 0) periodic[key][period] = count;
        }
    }
    const nlohmann::json json = {
        {"id", id},           {"account", account},   {"name", name},     {"marks", marks}, {"counters", counters},
        {"records", records}, {"periodic", periodic}, {"daysIn", daysIn_}};
    return json.dump(1);
}

std::unique_ptr<Player> Player::parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    auto player = std::make_unique<Player>();
    json.at("id").get_to(player->id);
    json.at("account").get_to(player->account);
    json.at("name").get_to(player->name);
    json.at("marks").get_to(player->marks);
    json.at("counters").get_to(player->counters);
    // Each key holds its periods' counts as pairs; a file written when only the latest period was kept holds that one
    // pair alone.
    const nlohmann::json periodic = json.value("periodic", nlohmann::json::object());
    for (const auto& [key, entry] : periodic.items()) {
        // [20000, 3] begins with a number and is wrapped into [[20000, 3]]; a list of pairs begins
        // with an array and is taken as it stands.
        const bool onePeriod = entry.is_array() && !entry.empty() && entry.at(0).is_number();
        const nlohmann::json pairs = onePeriod ? nlohmann::json::array({entry}) : entry;
        for (const auto& pair : pairs) player->periodic_[key][pair.at(0).get<int64_t>()] = pair.at(1).get<int64_t>();
    }
    for (auto& [key, days] : json.value("daysIn", std::map<std::string, std::set<int64_t>>()))
        player->daysIn_[key] = std::move(days);
    for (const auto& [key, hex] : json.at("records").get<std::map<std::string, std::string>>()) {
        // A type name has no slash, so the first one ends it, and the key after it may contain
        // more.
        const size_t slash = key.find('/');
        const auto* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(key.substr(0, slash));
        // A record whose type this build does not know is skipped, and is therefore absent from
        // the next save.
        if (!type) continue;
        const Message& prototype = *google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        player->saved(prototype, key.substr(slash + 1)).ParseFromString(text::fromHex(hex).value());
    }
    return player;
}

}  // namespace devserver
