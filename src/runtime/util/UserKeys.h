#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What the client remembers on the device.
namespace GameUtil {

/// Empty when absent.
std::string getUserKey(const std::string& key);
void setUserKey(const std::string& key, const std::string& value);
/// The key under which the own role keeps `name`.
std::string roleKey(std::string_view name);

// Lists of records of text fields, which hold neither "#" nor ";".
using RecordList = std::vector<std::vector<std::string>>;
RecordList getServerInfo(const std::string& key);
void setServerInfo(const std::string& key, const RecordList& records);

/// Records of one server name, the latest first.
inline constexpr char RECENT_SERVERS_KEY[] = "lastLoginServerInfo";
void saveCurrServerToRecentList(const std::string& serverName);
void clearLastLoginServerList();

/// Records of server name, class and level, the latest last.
inline constexpr char SERVER_HEROES_KEY[] = "allLoginServerHeroInfo";
void saveCurrHeroInfoToRecord(const std::string& serverName, std::int64_t category, std::int64_t level);
void clearAllServerHeroInfo();

std::string getLastLoginName();

/// False only when the stored time falls on the server clock's date.
bool isNotSomeDay(std::string_view storedTime);

// Prompts that the own role can silence for the rest of the device's day.
bool isNeedAlert(std::string_view tag);
void setAlertTag(std::string_view tag);
void clearAlertTag(std::string_view tag);
/// False the first time it is asked on a day, true from then on.
bool getDontShowAgain(std::string_view tag);

}  // namespace GameUtil
