/*
 * Keeps small texts in UserDefault: plain values, lists of records and the days on which prompts
 * were silenced. Lists are stored as one text, with ";" between records and "#" between fields,
 * and each change reads the whole list, alters it and writes it back. Prompt marks hold a month
 * and day under a key made of the role's id and a tag, so dataGlobal().myId must be that of the
 * current role before they are used.
 */
#include "runtime/util/UserKeys.h"

#include <fmt/format.h>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

namespace GameUtil {
namespace {

constexpr int NAME_HISTORY_SIZE = 10;

/// The list under `key` without the record of that server.
RecordList othersThan(const std::string& key, const std::string& serverName) {
    RecordList records = getServerInfo(key);
    // Compares the first field, so it must be the server name in every list that is used with this
    // function. Records stored twice all go.
    std::erase_if(records, [&](const auto& record) { return record.front() == serverName; });
    return records;
}

// For role 42 and the tag "shop" the key is 42dontShowAgainshop.
std::string alertKey(std::string_view tag) {
    return roleKey(fmt::format("dontShowAgain{}", tag));
}

// 5 March gives "0305". It follows the device's clock, whereas isNotSomeDay compares with the
// server's.
std::string today() {
    const DateRecord date = DateUtil::getDate(Clock::unixSeconds());
    return fmt::format("{:02}{:02}", date.month, date.day);
}

}  // namespace

std::string getUserKey(const std::string& key) {
    return UserDefault::getString(key);
}

void setUserKey(const std::string& key, const std::string& value) {
    UserDefault::setString(key, value);
}

std::string roleKey(std::string_view name) {
    return fmt::format("{}{}", dataGlobal().myId, name);
}

RecordList getServerInfo(const std::string& key) {
    RecordList records;
    for (const std::string& piece : text::split(getUserKey(key), ";")) {
        // An absent or emptied list reads as an empty text and must give no records, not one with
        // a blank name. "S1#2#30;S2#1#5" gives two records of three fields.
        if (!piece.empty()) records.push_back(text::split(piece, "#"));
    }
    return records;
}

void setServerInfo(const std::string& key, const RecordList& records) {
    std::vector<std::string> encoded;
    for (const auto& record : records) {
        encoded.push_back(text::join(record, "#"));
        if (gameGlobal().isDebug) gprint("{}", encoded.back());
    }
    // Replaces the whole stored list, so records that should survive have to be in `records`.
    setUserKey(key, text::join(encoded, ";"));
}

void saveCurrServerToRecentList(const std::string& serverName) {
    // Taking the server out first means that logging in again moves it to the front instead of
    // listing it twice.
    RecordList records = othersThan(RECENT_SERVERS_KEY, serverName);
    records.insert(records.begin(), std::vector{serverName});
    setServerInfo(RECENT_SERVERS_KEY, records);
}

void clearLastLoginServerList() {
    setServerInfo(RECENT_SERVERS_KEY, {});
}

void saveCurrHeroInfoToRecord(const std::string& serverName, std::int64_t category, std::int64_t level) {
    RecordList records = othersThan(SERVER_HEROES_KEY, serverName);
    // The new record replaces the old one of that server and goes to the end.
    records.push_back({serverName, std::to_string(category), std::to_string(level)});
    setServerInfo(SERVER_HEROES_KEY, records);
}

void clearAllServerHeroInfo() {
    setServerInfo(SERVER_HEROES_KEY, {});
}

std::string getLastLoginName() {
    std::string name = getUserKey("lastLoginName");
    // Without a last name the numbered ones are tried from 10 down to 1, and the first that is not
    // empty wins. The result is empty when none is stored.
    for (int place = NAME_HISTORY_SIZE; name.empty() && place >= 1; --place) {
        name = getUserKey(fmt::format("name_{}", place));
    }
    return name;
}

bool isNotSomeDay(std::string_view storedTime) {
    if (storedTime.empty()) return true;
    // The stored text may have a fraction, which is cut off downwards. Text that is no number
    // counts as time 0, a day in or just before 1970.
    const DateRecord then = DateUtil::getDate(text::floorToInt(text::toReal(storedTime).value_or(0)));
    const DateRecord now = DateUtil::getDate();
    // The day of the year repeats annually, so the year has to be compared as well.
    return then.year != now.year || then.yday != now.yday;
}

bool isNeedAlert(std::string_view tag) {
    const std::string stored = getUserKey(alertKey(tag));
    if (gameGlobal().isDebug) gprint("{}\t{}", stored, today());
    return stored != today();
}

void setAlertTag(std::string_view tag) {
    setUserKey(alertKey(tag), today());
}

void clearAlertTag(std::string_view tag) {
    // The key stays, but "null" can never equal a date of four digits, so the prompt shows again.
    setUserKey(alertKey(tag), "null");
}

// Asking has an effect: the first call of the day stores the mark. Call it only when the prompt is
// shown on a false result; use isNeedAlert to look without storing.
bool getDontShowAgain(std::string_view tag) {
    if (!isNeedAlert(tag)) return true;
    setAlertTag(tag);
    return false;
}

}  // namespace GameUtil
