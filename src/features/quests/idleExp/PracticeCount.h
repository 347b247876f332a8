#pragma once

#include <cstdint>
#include <functional>

#include "features/quests/idleExp/IdleExpEvents.h"
#include "runtime/time/Deadline.h"

/// The idle practice, counted on second by second between the server's reports, whose `time` is what the role has
/// practised today: the time left of today's allowance and the stored experience, which gains a step on every sixth
/// second until the storage is full.
class PracticeCount {
public:
    struct Hooks {
        std::function<void()> onChange;
        std::function<void(int64_t step)> onStep;
        /// The storage is full: the count stops.
        std::function<void()> onFull;
    };

    explicit PracticeCount(Hooks hooks) : hooks_(std::move(hooks)) {}

    /// The seconds of practice a day that the role's VIP level allows.
    static int64_t allowance();
    static int64_t maxExp();
    /// The experience of one step at the role's level.
    static int64_t stepExp();

    /// Starts again from a report.
    void start(const IdleState& state);
    int64_t remaining() const { return remaining_; }
    int64_t exp() const { return exp_; }
    bool isFull() const { return exp_ >= maxExp(); }

private:
    void countTo(int64_t left);

    Hooks hooks_;
    Deadline count_;
    int64_t remaining_ = 0;
    int64_t exp_ = 0;
};
