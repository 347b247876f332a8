#include "base/Inbox.h"

#include <mutex>
#include <vector>

#include "base/Failure.h"

struct Inbox::Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> waiting;
    bool closed = false;

    std::vector<std::function<void()>> take(bool close) {
        const std::lock_guard lock(mutex);
        closed = close;
        return std::exchange(waiting, {});
    }
};

void Inbox::Sender::post(std::function<void()> work) const {
    const std::lock_guard lock(queue_->mutex);
    if (!queue_->closed) queue_->waiting.push_back(std::move(work));
}

Inbox::Inbox() : queue_(std::make_shared<Queue>()) {}

Inbox::~Inbox() {
    queue_->take(true);
}

Inbox::Sender Inbox::sender() {
    Sender result;
    result.queue_ = getInstance().queue_;
    return result;
}

void Inbox::drain() {
    for (const auto& work : getInstance().queue_->take(false)) guarded("posted work", work);
}
