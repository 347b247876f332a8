#include "base/Inbox.h"

#include "base/Failure.h"
#include "base/HandOver.h"

/// Without a lock: the frame loop that drains it never waits for a worker kept off its core while it posts.
struct Inbox::Queue {
    HandOver<std::function<void()>> waiting;
};

void Inbox::Sender::post(std::function<void()> work) const {
    queue_->waiting.give(std::move(work));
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

void Inbox::drain() {
    for (const auto& work : getInstance().queue_->waiting.take()) guarded("posted work", work);
}
