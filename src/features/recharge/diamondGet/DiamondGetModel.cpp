/*
 * Decides whether the server's time of day lies in one of the daily collection windows by
 * comparing seconds since midnight.
 */
#include "features/recharge/diamondGet/DiamondGetModel.h"

#include <array>
#include <utility>

#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

namespace {

constexpr int SECONDS_AN_HOUR = 3600, SECONDS_A_MINUTE = 60;
/// The collection windows, in seconds after midnight on the server's clock.
constexpr std::array<std::pair<int, int>, 2> WINDOWS{{
    {12 * SECONDS_AN_HOUR, 14 * SECONDS_AN_HOUR},
    {18 * SECONDS_AN_HOUR, 20 * SECONDS_AN_HOUR},
}};

}  // namespace

bool DiamondGetModel::isInTimeFn() {
    const auto date = GameUtil::getServerDate(gameGlobal().serverTime);
    const int time = date.hour * SECONDS_AN_HOUR + date.min * SECONDS_A_MINUTE + date.sec;
    // Both comparisons include equality: 14:00:00 is 50400 seconds, the first window's end, and
    // passes, while 50401 does not.
    return std::ranges::any_of(WINDOWS,
                               [time](const auto& window) { return window.first <= time && time <= window.second; });
}
