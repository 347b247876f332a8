#include "devserver/core/Calendar.h"

#include "base/Clock.h"

namespace devserver {

Calendar::Calendar(int openingDay) : openedTime_(0) {
    openedTime_ = midnight() - (openingDay - 1) * SECONDS_A_DAY;
}

int64_t Calendar::now() const {
    return Clock::unixSeconds() + shift_;
}

void Calendar::setServerDay(int day) {
    shift_ += (day - serverDay()) * SECONDS_A_DAY;
}

void Calendar::setTimeOfDay(int seconds) {
    shift_ += seconds - secondsOfDay();
}

}  // namespace devserver
