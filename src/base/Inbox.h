#pragma once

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

private:
    std::shared_ptr<Queue> queue_;
};
