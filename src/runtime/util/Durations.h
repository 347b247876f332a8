#pragma once

#include <cstdint>
#include <string>

/// Texts for a count of seconds; a negative count shows as 0. The examples are for 3725 seconds and for 0.
namespace GameUtil {

std::string secondFormatTime(std::int64_t seconds);    ///< 01:02:05; the hours do not wrap
std::string getFormatTimes2(std::int64_t seconds);     ///< 01:02:05; hours within the day
std::string getFormatSec(std::int64_t seconds);        ///< 05
std::string getBuffTimeFormat(std::int64_t seconds);   ///< 1小时2分5秒, 00小时00分00秒
std::string getBuffTimeFormat2(std::int64_t seconds);  ///< 1小时2分5秒, 00分00秒
std::string getRankTimeFormat(std::int64_t seconds);   ///< 2分5秒, 0分0秒
std::string getFormatTimes(std::int64_t seconds);      ///< 0天01时02分05秒, 0天0时0分0秒
std::string getFormatTimes3(std::int64_t seconds);     ///< 0天01时02分
std::string getFormatTimes4(std::int64_t seconds);     ///< 01时02分; the hours do not wrap
std::string getFormatTimes5(std::int64_t seconds);     ///< 00天01小时02分钟05秒
std::string getFormatTimes6(std::int64_t seconds);     ///< getFormatTimes5 above a day, else getBuffTimeFormat2

struct DurationParts {
    std::int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    std::int64_t totalHours() const { return days * 24 + hours; }
};

DurationParts convertTimeFormTSFM(std::int64_t seconds);

}  // namespace GameUtil
