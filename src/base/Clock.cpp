/*
 * Tells the time from the system's clocks or, after `setManual`, from a tick count that `advance`
 * moves.
 */
#include "base/Clock.h"

#include <chrono>
#include <cmath>

namespace {

template <class SystemClock>
int64_t millisecondsOf() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now().time_since_epoch()).count();
}

/// Far enough from zero that a "last done at 0" never reads as just now.
constexpr double FIRST_MANUAL_TICK = 1'000'000;

}  // namespace

int64_t Clock::ticksMs() {
    const auto& manual = getInstance().manualTicks_;
    return manual ? std::llround(*manual) : millisecondsOf<std::chrono::steady_clock>();
}

int64_t Clock::unixMs() {
    return isManual() ? getInstance().manualOriginMs_ + ticksMs() : millisecondsOf<std::chrono::system_clock>();
}

void Clock::setManual(int64_t unixSeconds) {
    Clock& self = getInstance();
    // A second call keeps the ticks, so setting a new date does not make them jump.
    if (!self.manualTicks_) self.manualTicks_ = FIRST_MANUAL_TICK;
    // The origin makes up the difference: second 100 at tick 1,000,000 gives -900,000, so `unixMs`
    // returns 100,000, and 102,000 after `advance(2)`.
    self.manualOriginMs_ = unixSeconds * 1000 - ticksMs();
}

void Clock::advance(double seconds) {
    if (auto& manual = getInstance().manualTicks_) *manual += seconds * 1000;
}
