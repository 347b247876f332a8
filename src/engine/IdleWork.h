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

    /// While `owner` lives, `step` does a little each time it is called and returns false once nothing is left.
    static void add(const Owner& owner, std::function<bool()> step);
    /// Runs the steps in turn until `deadline`, each only where what it took when it last ran ends before it: a
    /// step that would run past it is passed over in that call, and what it is expected to take halves, so that a
    /// step whose run was slow once, or that is always slower than the frames leave, still comes round. False once
    /// none is left.
    bool useSpareTime(Clock::time_point deadline);
    /// Runs `count` steps in turn, or fewer once none is left, however long they take: the same work whatever else
    /// the machine is doing, for a run that must repeat itself step for step. False once none is left.
    bool useSteps(int count);
    /// Until none is left.
    void finish() {
        while (useSpareTime(Clock::time_point::max())) {
        }
    }

private:
    /// Runs the steps in turn while `goOn` holds before each, those that would end past `deadline` passed over.
    bool run(const std::function<bool()>& goOn, Clock::time_point deadline);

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
};
