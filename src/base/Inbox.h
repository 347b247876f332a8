#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "base/Singleton.h"

/// Carries results from worker threads to the frame loop, where all game code runs.
class Inbox : public Singleton<Inbox> {
    struct Queue;

public:
    /// A worker's way in. Usable from any thread, also after the inbox is gone (the work is then dropped).
    class Sender {
    public:
        void post(std::function<void()> work) const;
        /// Posts what the frames wait for (a picture that a shown frame lacks) and wakes the frame loop from its sleep,
        /// so that the next frame takes it without waiting for its tick.
        void postAwaited(std::function<void()> work) const;

    private:
        friend class Inbox;
        std::shared_ptr<Queue> queue_;
    };

    Inbox();
    ~Inbox();

    static Sender sender();
    /// Runs `work` at the start of the next frame.
    static void post(std::function<void()> work) { sender().post(std::move(work)); }
    /// Runs, each under a guard, what had been posted when the call began. The frame loop calls it once a frame.
    static void drain();
    /// The frame loop's sleep between two frames: until `deadline`, or until work that the frames wait for is posted,
    /// or has been since the last sleep. True where such work woke it. What posts nothing awaited leaves the loop
    /// asleep, so a screen that stands still stays idle.
    static bool sleepUntil(std::chrono::steady_clock::time_point deadline);
    /// Whether awaited work has been posted since the last sleep: the frame's spare time ends early for it.
    static bool hasAwaited();

private:
    std::shared_ptr<Queue> queue_;
};
