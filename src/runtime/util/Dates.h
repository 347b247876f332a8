#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Server days and calendar dates. Times are seconds since 1970, and "today" is the day of the server's clock.

inline constexpr std::int64_t SECONDS_PER_DAY = 86400;
inline constexpr std::int64_t SERVER_UTC_OFFSET = 28800;

/// Calendar fields. When one is turned into a time, fields out of range carry over (hour 24 is the next midnight).
struct DateRecord {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int min = 0;
    int sec = 0;
    int wday = 0;  ///< Sunday 1 to Saturday 7
    int yday = 0;  ///< from 1
};

namespace GameUtil {

// These count in UTC+8, whatever the device's time zone.

DateRecord getServerDate(std::int64_t time);
/// The server's age in days; the opening day is 1.
std::int64_t getFewDaysAfterOpenSever();
/// 1 on the date of `time`, 2 on the next, and so on.
std::int64_t getPassDay(std::int64_t time);
std::string getDateByOpenday(std::int64_t serverDay);
std::int64_t getTodayLeftTime();
std::string getFormatDate(std::int64_t time);   ///< 2020年3月5日
std::string getFormatDate3(std::int64_t time);  ///< 2020-3-5   07:08:09
std::string getFormatDate4(std::int64_t time);  ///< 2020-3-5
/// The time of day on the server's clock, to compare with the tables' times of day.
std::string getServerTimeOfDay(std::int64_t time);  ///< 07:08:09
/// The time at the server's clock reading {hour, minute, second} of today.
std::int64_t getTimeByStr(const std::vector<std::string>& parts);
/// The end of the server's first `days` days.
std::int64_t getEndTimeByDays(std::int64_t days);
/// The end of the server's today for 1, of its tomorrow for 2; 0 for less than 1.
std::int64_t daysConvertToEndSec(std::int64_t days);

// These read the device's time zone.

/// Seconds east of UTC.
std::int64_t get_timezone();
std::string getFormatDate2(std::int64_t time);     ///< 07:08:09
std::string secondFormatTime2(std::int64_t time);  ///< 2020:03:05:07:08:09
/// Monday 1 to Sunday 7.
int getDayOfTheWeek();
std::int64_t getSecondsByDate(const DateRecord& date);

/// Whether the time of day `a` ("19:00:00") is at or after `b`, for which "00:00:00" is the end of the day.
bool compareTime(std::string_view a, std::string_view b);

}  // namespace GameUtil

/// Dates in the device's time zone, except getSecondsByHour and getTimeRange.
namespace DateUtil {

struct YearMonth {
    int month = 1;
    int year = 0;
};

bool isLeapYear(int year);
DateRecord getDate();
DateRecord getDate(std::int64_t time);
using GameUtil::getSecondsByDate;
/// The time at the server's clock reading of today, such as "19:00:00".
std::int64_t getSecondsByHour(std::string_view clock);
/// The days of a month, or of the year.
int getDays(int year, std::optional<int> month = {});
YearMonth getPreMonth(int month, int year = 0);
YearMonth getNextMonth(int month, int year = 0);
std::string getTimeRange(std::int64_t from, std::int64_t to);

}  // namespace DateUtil
