/*
 * Converts between seconds since 1970, calendar fields and texts in two time zones. The server
 * half adds SERVER_UTC_OFFSET and then calculates as in UTC, so the device's zone has no
 * influence; the device half goes through localtime_r and mktime. "Today" and the server's age are
 * read from serverTime and openedTime in gameGlobal(), so those must be set before the functions
 * that use them give useful results. Times that are to be split into dates first pass through
 * inCalendar, which keeps them where the calendar functions work.
 */
#include "runtime/util/Dates.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "runtime/state/GameGlobal.h"

namespace {

/// The end of the year 9999. A server's number may be anything, the C library's calendar may not.
constexpr std::int64_t LAST_TIME = 253402271999;

// A negative time becomes 0 and so reads as the start of 1970. LAST_TIME leaves room for the UTC+8
// shift: adding 28800 to it still gives a second of the year 9999.
std::time_t inCalendar(std::int64_t time) {
    return std::clamp<std::int64_t>(time, 0, LAST_TIME);
}

// The C library counts years from 1900 and months, weekdays and days of the year from 0. The
// values are positional, so their order must stay that of the fields in DateRecord.
DateRecord toRecord(const std::tm& fields) {
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,     fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday + 1, fields.tm_yday + 1};
}

std::tm deviceFields(std::int64_t time) {
    const std::time_t seconds = inCalendar(time);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return fields;
}

/// The number of the UTC+8 date, counted from 1970.
std::int64_t serverDayNumber(std::int64_t time) {
    // The clamp keeps the sum from being negative, so the division rounds down. The number changes
    // at 16:00 UTC: 57599 gives day 0, 57600 gives day 1.
    return (inCalendar(time) + SERVER_UTC_OFFSET) / SECONDS_PER_DAY;
}

/// The midnight in UTC+8 that begins the server's date of `time`.
std::int64_t serverMidnight(std::int64_t time) {
    const std::int64_t inRange = inCalendar(time);
    // For 100000 the shifted time is 128800, which is 42400 seconds into its day, so the result is
    // 57600. Times in the first hours of 1970 give a negative midnight, -28800 for 0.
    return inRange - (inRange + SERVER_UTC_OFFSET) % SECONDS_PER_DAY;
}

/// Of hour, minute and second; a part that is missing or no number counts as 0.
std::int64_t secondsOfDay(const std::vector<std::string>& parts) {
    std::int64_t seconds = 0;
    for (int place = 1; place <= 3; ++place) {
        const std::string* part = nth(parts, place);
        // Each round moves the earlier parts up by a factor of 60: 19, 30, 0 become 19, 1170,
        // 70200. A missing part still multiplies, so "19:30" also gives 70200.
        seconds = seconds * 60 + (part ? text::toInt(*part).value_or(0) : 0);
    }
    return seconds;
}

std::string clockText(const DateRecord& date) {
    return fmt::format("{:02}:{:02}:{:02}", date.hour, date.min, date.sec);
}

}  // namespace

namespace GameUtil {

DateRecord getServerDate(std::int64_t time) {
    // gmtime_r applies no zone of its own, so the shifted time comes out as the UTC+8 reading.
    const std::time_t shifted = inCalendar(time) + SERVER_UTC_OFFSET;
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    return toRecord(fields);
}

std::int64_t getFewDaysAfterOpenSever() {
    return getPassDay(gameGlobal().openedTime);
}

std::int64_t getPassDay(std::int64_t time) {
    // Counts changes of date and not spans of 24 hours: one minute after 23:59 is already day 2. A
    // `time` on a later date than the server's gives 0 or less.
    return serverDayNumber(gameGlobal().serverTime) - serverDayNumber(time) + 1;
}

std::string getDateByOpenday(std::int64_t serverDay) {
    return getFormatDate(gameGlobal().openedTime + (serverDay - 1) * SECONDS_PER_DAY);
}

std::int64_t getTodayLeftTime() {
    // Ranges from 86400 at midnight down to 1 in the last second. The clock is clamped here
    // because serverMidnight clamps it too; otherwise the two would not belong together.
    return serverMidnight(gameGlobal().serverTime) + SECONDS_PER_DAY - inCalendar(gameGlobal().serverTime);
}

std::string getFormatDate(std::int64_t time) {
    const DateRecord date = getServerDate(time);
    return fmt::format("{}年{}月{}日", date.year, date.month, date.day);
}

std::string getFormatDate3(std::int64_t time) {
    return getFormatDate4(time) + "   " + getServerTimeOfDay(time);
}

std::string getFormatDate4(std::int64_t time) {
    const DateRecord date = getServerDate(time);
    return fmt::format("{}-{}-{}", date.year, date.month, date.day);
}

std::string getServerTimeOfDay(std::int64_t time) {
    return clockText(getServerDate(time));
}

std::int64_t getTimeByStr(const std::vector<std::string>& parts) {
    // An hour of 24 gives the midnight that ends today, since the seconds are simply added.
    return serverMidnight(gameGlobal().serverTime) + secondsOfDay(parts);
}

std::int64_t getEndTimeByDays(std::int64_t days) {
    // For 1 this is the midnight after the opening, however late on that date the server opened.
    return serverMidnight(gameGlobal().openedTime) + days * SECONDS_PER_DAY;
}

std::int64_t daysConvertToEndSec(std::int64_t days) {
    if (days <= 0) return 0;
    return serverMidnight(gameGlobal().serverTime) + days * SECONDS_PER_DAY;
}

std::int64_t get_timezone() {
    // Taken for the present moment, so it includes daylight saving time if that is in force.
    return deviceFields(Clock::unixSeconds()).tm_gmtoff;
}

std::string getFormatDate2(std::int64_t time) {
    return clockText(DateUtil::getDate(time));
}

std::string secondFormatTime2(std::int64_t time) {
    const DateRecord date = DateUtil::getDate(time);
    return fmt::format("{}:{:02}:{:02}:{}", date.year, date.month, date.day, clockText(date));
}

int getDayOfTheWeek() {
    const int fromSunday = DateUtil::getDate().wday;
    // Sunday moves from 1 to 7, and the other days go down by one: Monday 2 to 1, Saturday 7 to 6.
    return fromSunday == 1 ? 7 : fromSunday - 1;
}

std::int64_t getSecondsByDate(const DateRecord& date) {
    // A tm_isdst of -1 lets mktime find out whether daylight saving time applies on that date. The
    // weekday and the day of the year in `date` are ignored.
    std::tm fields{.tm_sec = date.sec,
                   .tm_min = date.min,
                   .tm_hour = date.hour,
                   .tm_mday = date.day,
                   .tm_mon = date.month - 1,
                   .tm_year = date.year - 1900,
                   .tm_isdst = -1};
    return std::mktime(&fields);
}

bool compareTime(std::string_view a, std::string_view b) {
    // "00:00:00" as the limit becomes 86400, so no time within the day reaches it. A limit without
    // readable numbers also counts as 0 and gets the same treatment.
    const auto limit = secondsOfDay(text::split(b, ":"));
    return secondsOfDay(text::split(a, ":")) >= (limit == 0 ? SECONDS_PER_DAY : limit);
}

}  // namespace GameUtil

namespace DateUtil {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

DateRecord getDate() {
    return getDate(gameGlobal().serverTime);
}

DateRecord getDate(std::int64_t time) {
    return toRecord(deviceFields(time));
}

std::int64_t getSecondsByHour(std::string_view clock) {
    return GameUtil::getTimeByStr(text::split(clock, ":"));
}

int getDays(int year, std::optional<int> month) {
    const int leapDay = isLeapYear(year) ? 1 : 0;
    if (!month) return 365 + leapDay;
    // A month outside 1 to 12 makes `at` throw std::out_of_range.
    return std::array{31, 28 + leapDay, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}.at(*month - 1);
}

YearMonth getPreMonth(int month, int year) {
    // With the default year of 0, the step back from January gives year -1, so a caller that
    // passes no year can use the month alone.
    return month <= 1 ? YearMonth{12, year - 1} : YearMonth{month - 1, year};
}

YearMonth getNextMonth(int month, int year) {
    return month >= 12 ? YearMonth{1, year + 1} : YearMonth{month + 1, year};
}

std::string getTimeRange(std::int64_t from, std::int64_t to) {
    return GameUtil::getFormatDate(from) + "-" + GameUtil::getFormatDate(to);
}

}  // namespace DateUtil
