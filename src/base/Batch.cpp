/*
 * Keeps one depth and one queue for the whole program; the destructor that brings the depth back
 * to 0 runs the queue in order.
 */
#include "base/Batch.h"

#include <utility>
#include <vector>

#include "base/Failure.h"

namespace {

struct Open {
    int depth = 0;
    std::vector<std::function<void()>> waiting;
};

Open& current() {
    static Open open;
    return open;
}

}  // namespace

Batch::Batch() {
    ++current().depth;
}

Batch::~Batch() {
    Open& open = current();
    if (--open.depth > 0) return;
    // The queue is emptied before the loop, so work that calls `atEnd` cannot change the list
    // being walked.
    for (auto& work : std::exchange(open.waiting, {})) guarded("the end of a batch", work);
}

bool Batch::open() {
    return current().depth > 0;
}

void Batch::atEnd(std::function<void()> work) {
    if (open()) return current().waiting.push_back(std::move(work));
    work();
}
