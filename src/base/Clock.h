#pragma once

#include <cstdint>
#include <optional>

#include "base/Singleton.h"

/// The one source of time, so that a test can hold it still and move it by hand.
class Clock : public Singleton<Clock> {
public:
    /// Milliseconds from an arbitrary start; never goes back.
    static int64_t ticksMs();
    /// The device's time in milliseconds and in whole seconds since 1970.
    static int64_t unixMs();
    static int64_t unixSeconds() { return unixMs() / 1000; }

    /// Stops the clock at that device time; from now on only `advance` moves it.
    static void setManual(int64_t unixSeconds);
    static bool isManual() { return getInstance().manualTicks_.has_value(); }
    /// Moves a manual clock on; a running one ignores it.
    static void advance(double seconds);

private:
    std::optional<double> manualTicks_;
    int64_t manualOriginMs_ = 0;
};
