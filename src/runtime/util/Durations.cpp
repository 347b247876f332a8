/*
 * Turns a count of seconds into display texts. convertTimeFormTSFM does the splitting and the
 * other functions differ in the parts they show and in how they pad them. Formats without a day
 * part that must not lose time use totalHours, which folds the days into the hours.
 */
#include "runtime/util/Durations.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/util/Dates.h"

namespace GameUtil {
namespace {

/// 00, 5, 12
std::string zeroDoubled(std::int64_t part) {
    return part == 0 ? "00" : std::to_string(part);
}

/// 0, 05, 12
std::string unitForm(std::int64_t part) {
    return part == 0 ? "0" : fmt::format("{:02}", part);
}

}  // namespace

// 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds: 7384 remain within the day, and 184
// of these within the hour.
DurationParts convertTimeFormTSFM(std::int64_t seconds) {
    // Must come before the divisions, because the remainder of a negative number is negative or
    // zero and would put signs into the texts.
    seconds = std::max<std::int64_t>(seconds, 0);
    const int inDay = static_cast<int>(seconds % SECONDS_PER_DAY);
    return {seconds / SECONDS_PER_DAY, inDay / 3600, inDay % 3600 / 60, inDay % 60};
}

std::string secondFormatTime(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    // 93784 shows as 26:03:04, and the width of 2 is only a minimum, so 100 hours show three
    // digits.
    return fmt::format("{:02}:{:02}:{:02}", t.totalHours(), t.minutes, t.seconds);
}

std::string getFormatTimes2(std::int64_t seconds) {
    // 93784 shows as 02:03:04, and exactly one day as 00:00:00.
    return secondFormatTime(seconds % SECONDS_PER_DAY);
}

std::string getFormatSec(std::int64_t seconds) {
    return fmt::format("{:02}", convertTimeFormTSFM(seconds).seconds);
}

std::string getBuffTimeFormat(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    return fmt::format("{}小时{}分{}秒", zeroDoubled(t.totalHours()), zeroDoubled(t.minutes), zeroDoubled(t.seconds));
}

std::string getBuffTimeFormat2(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    // Tests the total, so the hours are left out only when less than one hour is left in all, not
    // when a whole number of days is.
    if (t.totalHours() > 0) return getBuffTimeFormat(seconds);
    return fmt::format("{}分{}秒", zeroDoubled(t.minutes), zeroDoubled(t.seconds));
}

std::string getRankTimeFormat(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    return fmt::format("{}分{}秒", t.minutes, t.seconds);
}

std::string getFormatTimes(std::int64_t seconds) {
    // Continues the text of getFormatTimes3, so a change to that format changes this one as well.
    return fmt::format("{}{}秒", getFormatTimes3(seconds), unitForm(convertTimeFormTSFM(seconds).seconds));
}

std::string getFormatTimes3(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    return fmt::format("{}天{}时{}分", unitForm(t.days), unitForm(t.hours), unitForm(t.minutes));
}

std::string getFormatTimes4(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    return fmt::format("{}时{}分", unitForm(t.totalHours()), unitForm(t.minutes));
}

std::string getFormatTimes5(std::int64_t seconds) {
    const auto t = convertTimeFormTSFM(seconds);
    return fmt::format("{:02}天{:02}小时{:02}分钟{:02}秒", t.days, t.hours, t.minutes, t.seconds);
}

std::string getFormatTimes6(std::int64_t seconds) {
    // Exactly one day still takes the second form and shows 24小时00分00秒; 86401 shows
    // 01天00小时00分钟01秒.
    return seconds > SECONDS_PER_DAY ? getFormatTimes5(seconds) : getBuffTimeFormat2(seconds);
}

}  // namespace GameUtil
