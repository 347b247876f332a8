#include "devserver/core/Player.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include <array>
#include <iterator>
#include <set>

#include "base/Text.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/Session.h"

namespace devserver {
namespace {

/// Before the name of a mark of today among the counts of the day.
const std::string TODAYS_MARK = "mark ";
/// The days kept of each key: as many as the longest cycle of an event has.
constexpr size_t DAYS_KEPT = 366;

}  // namespace

Player::Player() = default;
Player::~Player() = default;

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

bool Player::hasMark(const std::string& mark) {
    return marks.contains(mark) || (clock && daily(TODAYS_MARK + mark) > 0);
}

void Player::markToday(const std::string& mark) {
    daily(TODAYS_MARK + mark) = 1;
}

int64_t& Player::counted(const std::string& key, int64_t period) {
    Periodic& entry = periodic_[key];
    if (std::exchange(entry.period, period) != period) entry.count = 0;
    return entry.count;
}

const std::set<int64_t>& Player::cameInToday(const std::string& key) {
    std::set<int64_t>& days = daysIn_[key];
    const int64_t today = calendar().midnight();
    days.insert(today);
    // The day farthest from today goes first, before or after it: a clock moved back keeps the days ahead.
    while (days.size() > DAYS_KEPT)
        days.erase(today - *days.begin() >= *days.rbegin() - today ? days.begin() : std::prev(days.end()));
    return days;
}

int64_t Player::daysCameIn(const std::string& key, const Calendar::Cycle& cycle) {
    const std::set<int64_t>& days = cameInToday(key);
    return std::distance(days.lower_bound(cycle.start), days.upper_bound(cycle.end));
}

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
    for (int64_t day = calendar().midnight(); day >= cycle.start && days.contains(day); day -= Calendar::SECONDS_A_DAY)
        ++count;
    return count;
}

void Player::send(const Message& message) const {
    if (session) session->send(message);
}

std::string Player::serialize() const {
    std::map<std::string, std::string> records;
    for (const auto& [key, record] : records_) records[key] = text::toHex(record->SerializeAsString());
    std::map<std::string, std::array<int64_t, 2>> periodic;
    for (const auto& [key, entry] : periodic_) {
        if (entry.count != 0) periodic[key] = {entry.period, entry.count};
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
    for (const auto& [key, entry] : json.value("periodic", std::map<std::string, std::array<int64_t, 2>>()))
        player->periodic_[key] = {entry[0], entry[1]};
    for (auto& [key, days] : json.value("daysIn", std::map<std::string, std::set<int64_t>>()))
        player->daysIn_[key] = std::move(days);
    for (const auto& [key, hex] : json.at("records").get<std::map<std::string, std::string>>()) {
        const size_t slash = key.find('/');
        const auto* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(key.substr(0, slash));
        if (!type) continue;
        const Message& prototype = *google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        player->saved(prototype, key.substr(slash + 1)).ParseFromString(text::fromHex(hex).value());
    }
    return player;
}

}  // namespace devserver
