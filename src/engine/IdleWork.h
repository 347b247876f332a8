#pragma once

#include <chrono>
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
    /// Runs the steps in turn until `deadline`; false once none is left.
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
    /// Runs the steps in turn while `goOn` holds before each.
    bool run(const std::function<bool()>& goOn);

    struct Step {
        LifeToken owner;
        std::function<bool()> step;
    };
    /// A list, so that a step may add others while it runs.
    std::list<Step> steps_;
};
