#include "engine/IdleWork.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "base/Failure.h"

namespace {

using Seconds = std::chrono::duration<double>;

/// The spare time is never cut below this share of it, so that steps still run and show when the core is free again.
constexpr double LEAST_SHARE = 0.25;
/// What a step measured weighs half as much this much later.
constexpr Seconds SHARE_HALF_LIFE{0.25};
/// A step whose time on the clock is over twice its time on the processor and over it by this much was taken off
/// its core (or held waiting) in it.
constexpr std::chrono::microseconds OFF_CORE{1000};

}  // namespace

void IdleWork::add(const Owner& owner, std::function<bool()> step) {
    getInstance().steps_.push_back({owner.life(), std::move(step)});
}

IdleWork::Clock::duration IdleWork::threadProcessorTime() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(time.tv_sec) +
                                                       std::chrono::nanoseconds(time.tv_nsec));
}

void IdleWork::useTimers(Timers timers) {
    timers_ = std::move(timers);
    onClock_ = onProcessor_ = 0;
    measured_ = {};
}

double IdleWork::getShareOnCore() const {
    return onClock_ > 0 ? std::clamp(onProcessor_ / onClock_, LEAST_SHARE, 1.0) : 1.0;
}

bool IdleWork::useSpareTime(Clock::time_point deadline, const std::function<bool()>& endsEarly) {
    const auto now = timers_.clock();
    if (deadline != Clock::time_point::max() && deadline > now)
        deadline = now + std::chrono::duration_cast<Clock::duration>((deadline - now) * getShareOnCore());
    return run([&] { return timers_.clock() < deadline && !(endsEarly && endsEarly()); }, deadline, true);
}

bool IdleWork::useSteps(int count) {
    return run([&count] { return count-- > 0; }, Clock::time_point::max(), false);
}

void IdleWork::measure(Clock::time_point end, Clock::duration onClock, Clock::duration onProcessor) {
    // A clock given anew may stand before the last measure.
    const double weight = std::exp2(-std::max(Seconds(end - measured_), Seconds::zero()) / SHARE_HALF_LIFE);
    onClock_ = onClock_ * weight + Seconds(onClock).count();
    onProcessor_ = onProcessor_ * weight + Seconds(std::min(onProcessor, onClock)).count();
    measured_ = end;
}

bool IdleWork::run(const std::function<bool()>& goOn, Clock::time_point deadline, bool starvedEnds) {
    const uint64_t call = ++calls_;
    // One step of each in turn, so that a long task leaves the others their share; a round that runs none (each
    // passed over) ends the call.
    bool ranInRound = false;
    for (auto next = steps_.begin(); !steps_.empty() && goOn();) {
        if (next == steps_.end()) {
            if (!std::exchange(ranInRound, false)) break;
            next = steps_.begin();
        }
        const auto start = timers_.clock();
        if (deadline - start < next->expected) {
            if (std::exchange(next->halvedIn, call) != call) next->expected /= 2;
            ++next;
            continue;
        }
        const auto processorAtStart = timers_.processor();
        bool more = false;
        if (next->owner.alive()) guarded("idle work", [&] { more = next->step(); });
        const auto end = timers_.clock();
        const auto onClock = end - start, onProcessor = timers_.processor() - processorAtStart;
        const bool takenOff = onClock > 2 * onProcessor + OFF_CORE;
        // What the thread lost to other work is not the step's: the share of the spare time counts it.
        next->expected = takenOff ? onProcessor : onClock;
        measure(end, onClock, onProcessor);
        ranInRound = true;
        next = more ? std::next(next) : steps_.erase(next);
        // The rest of the spare time is the other work's turn: this thread would be taken off again.
        if (starvedEnds && takenOff) break;
    }
    return !steps_.empty();
}
