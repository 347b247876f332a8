#include "devserver/core/Calendar.h"

#include "base/Clock.h"

#include <algorithm>

namespace devserver {

Calendar::Calendar(int openingDay) : openedTime_(0) {
    openedTime_ = midnight() - (openingDay - 1) * SECONDS_A_DAY;
}

int64_t Calendar::now() const {
    return Clock::unixSeconds() + shift_;
}

Calendar::Cycle Calendar::cycleFrom(int64_t from, int64_t days) const {
    days = std::max<int64_t>(days, 1);
    // Whole days since `from`, counted down as well as up, so that a day before it lies in the cycle before the first.
    const int64_t sinceFrom = today() - dayOf(from);
    const int64_t before = sinceFrom >= 0 ? sinceFrom / days : -((-sinceFrom + days - 1) / days);
    const int64_t start = (dayOf(from) + before * days) * SECONDS_A_DAY - UTC_OFFSET;
    const int64_t end = lastSecondOf(start, days);
    return {.number = before + 1,
            .day = static_cast<int>(sinceFrom - before * days) + 1,
            .start = start,
            .end = end,
            .left = end - now()};
}

int64_t Calendar::mergedTime() const {
    return mergeDay_ ? openedTime_ + (*mergeDay_ - 1) * SECONDS_A_DAY : openedTime_;
}

void Calendar::setServerDay(int day) {
    shift_ += (day - serverDay()) * SECONDS_A_DAY;
}

void Calendar::setTimeOfDay(int seconds) {
    shift_ += seconds - secondsOfDay();
}

}  // namespace devserver
