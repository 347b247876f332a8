#include "base/Inbox.h"

#include <atomic>
#include <semaphore>

#include "base/Failure.h"
#include "base/HandOver.h"

/// Without a lock: the frame loop that drains it never waits for a worker kept off its core while it posts.
/// The frame loop sleeps on a semaphore, which a worker releases once for awaited work (the flag says that it has):
/// neither takes a lock that the other holds.
struct Inbox::Queue {
    HandOver<std::function<void()>> waiting;
    std::atomic<bool> awaited{false};
    std::counting_semaphore<> wake{0};
};

void Inbox::Sender::post(std::function<void()> work) const {
    queue_->waiting.give(std::move(work));
}

void Inbox::Sender::postAwaited(std::function<void()> work) const {
    // Given before the flag is set: a loop that finds the flag drains the work in the frame after it.
    if (queue_->waiting.give(std::move(work)) && !queue_->awaited.exchange(true)) queue_->wake.release();
}

Inbox::Inbox() : queue_(std::make_shared<Queue>()) {}

Inbox::~Inbox() {
    queue_->waiting.close();
}

Inbox::Sender Inbox::sender() {
    Sender result;
    result.queue_ = getInstance().queue_;
    return result;
}

bool Inbox::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    Queue& queue = *getInstance().queue_;
    const bool woken = queue.awaited.load() || queue.wake.try_acquire_until(deadline);
    // Whatever was posted before the flag went down is drained by the next frame; a release left over from a worker
    // that set it meanwhile is taken too, so that the next sleep is not cut short for work already drained.
    queue.awaited = false;
    while (queue.wake.try_acquire()) {
    }
    return woken;
}

bool Inbox::hasAwaited() {
    return getInstance().queue_->awaited.load(std::memory_order_relaxed);
}

void Inbox::drain() {
    for (const auto& work : getInstance().queue_->waiting.take()) guarded("posted work", work);
}
