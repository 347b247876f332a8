#include "base/BehindTheFrame.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace behindTheFrame {

namespace {

/// The lowest priority: against a thread of the ordinary one, the scheduler gives it about 1.5 % of a shared core.
constexpr int LOWEST = 19;

}  // namespace

// On this system a thread's niceness is its own: set for the calling thread's id, it leaves the others as they are.
void lowerThisThread() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), LOWEST);
}

int priorityOfThisThread() {
    errno = 0;
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

}  // namespace behindTheFrame
