#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>

#include "base/Lifetime.h"
#include "base/Singleton.h"

/// Work done a step at a time in the spare time at the end of frames: pictures decoded ahead, glyphs rasterised
/// before a panel needs them. The window's frame loop gives it what is left of each frame; tests run it themselves.
class IdleWork : public Singleton<IdleWork> {
public:
    using Clock = std::chrono::steady_clock;

    /// What a step is measured by: the clock, and the processor time that the calling thread has used. A test gives
    /// its own, to play a core that other work takes.
    struct Timers {
        std::function<Clock::time_point()> clock = Clock::now;
        std::function<Clock::duration()> processor = threadProcessorTime;
    };

    /// While `owner` lives, `step` does a little each time it is called and returns false once nothing is left.
    static void add(const Owner& owner, std::function<bool()> step);
    /// Runs the steps in turn until `deadline`, each only where what it took when it last ran ends before it: a
    /// step that would run past it is passed over in that call, and what it is expected to take halves, so that a
    /// step whose run was slow once, or that is always slower than the frames leave, still comes round. Where the
    /// steps lately took far longer on the clock than on the processor (the thread taken off its core for other
    /// work), only that share of the time to the deadline is used, and a step taken off its core ends the call: a
    /// frame on a starved core ends early rather than late. It also ends, between two steps, once `endsEarly` says
    /// so (the frame loop's next frame has work that it waits for). False once none is left.
    bool useSpareTime(Clock::time_point deadline, const std::function<bool()>& endsEarly = {});
    /// Runs `count` steps in turn, or fewer once none is left, however long they take: the same work whatever else
    /// the machine is doing, for a run that must repeat itself step for step. False once none is left.
    bool useSteps(int count);
    /// Until none is left.
    void finish() {
        while (useSpareTime(Clock::time_point::max())) {
        }
    }

    /// Measures by `timers` from now on, what was measured by the others forgotten.
    void useTimers(Timers timers);
    /// The share of the clock that the steps lately had the processor for, from a quarter to 1.
    double getShareOnCore() const;

    static Clock::duration threadProcessorTime();

private:
    /// Runs the steps in turn while `goOn` holds before each, those that would end past `deadline` passed over, and
    /// stops after one taken off its core where `starvedEnds`.
    bool run(const std::function<bool()>& goOn, Clock::time_point deadline, bool starvedEnds);
    /// Counts a step's time on the clock and on the processor into the share.
    void measure(Clock::time_point end, Clock::duration onClock, Clock::duration onProcessor);

    struct Step {
        LifeToken owner;
        std::function<bool()> step;
        /// What it took when it last ran, halved each call that passed it over since.
        Clock::duration expected{};
        /// The call that last halved it.
        uint64_t halvedIn = 0;
    };
    /// A list, so that a step may add others while it runs.
    std::list<Step> steps_;
    /// Counts the calls to `run`.
    uint64_t calls_ = 0;
    Timers timers_;
    /// The steps' time on the clock and on the processor, in seconds, each weighed less the longer ago it was
    /// measured, as of `measured_`.
    double onClock_ = 0, onProcessor_ = 0;
    Clock::time_point measured_{};
};
