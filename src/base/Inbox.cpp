#include "base/Inbox.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <ctime>

#include "base/Failure.h"
#include "base/HandOver.h"

/// Without a lock: the frame loop that drains it never waits for a worker kept off its core while it posts.
/// The frame loop sleeps on the flag that says whether awaited work came, which a worker sets and wakes it on
/// (a futex: the semaphore's timed wait spins and yields before it sleeps, in every frame of a still screen).
struct Inbox::Queue {
    HandOver<std::function<void()>> waiting;
    std::atomic<std::uint32_t> awaited{0};

    std::uint32_t* word() { return reinterpret_cast<std::uint32_t*>(&awaited); }
};
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void Inbox::Sender::post(std::function<void()> work) const {
    queue_->waiting.give(std::move(work));
}

void Inbox::Sender::postAwaited(std::function<void()> work) const {
    // Given before the flag is set: a loop that finds the flag drains the work in the frame after it.
    if (queue_->waiting.give(std::move(work)) && queue_->awaited.exchange(1) == 0)
        ::syscall(SYS_futex, queue_->word(), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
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
    // The steady clock is the system's monotonic one, on which the futex's deadline is read.
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec until{.tv_sec = static_cast<time_t>(seconds.count()),
                         .tv_nsec = static_cast<long>(std::chrono::nanoseconds(sinceEpoch - seconds).count())};
    // Woken, timed out, interrupted, or the flag set before the wait began: looked at again.
    while (queue.awaited.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        ::syscall(SYS_futex, queue.word(), FUTEX_WAIT_BITSET_PRIVATE, 0, &until, nullptr, FUTEX_BITSET_MATCH_ANY);
    }
    // Whatever was posted before the flag went down is drained by the next frame.
    return queue.awaited.exchange(0) != 0;
}

bool Inbox::hasAwaited() {
    return getInstance().queue_->awaited.load(std::memory_order_relaxed);
}

void Inbox::drain() {
    for (const auto& work : getInstance().queue_->waiting.take()) guarded("posted work", work);
}
