#pragma once

#include <sys/types.h>

#include <functional>

#include "base/Lifetime.h"

/// Forking the process, so that a copy goes on from the very state that it is in (the panel sweep tours each panel so,
/// from one arrival in the world). The child has the parent's memory but only the thread that forked, and shares the
/// parent's open files and kernel objects. Whatever keeps threads or such objects says here what it does about that.
namespace forking {

struct Steps {
    /// In the parent, just before: stop the threads (none may hold a lock as the memory is copied).
    std::function<void()> prepare{};
    /// In the parent, just after.
    std::function<void()> parent{};
    /// In the child, just after: start threads of its own, take kernel objects of its own.
    std::function<void()> child{};
};

/// For as long as `owner` lives. The steps run in the order in which they were given.
void watch(const Owner& owner, Steps steps);

/// Runs every `prepare`, forks, and runs every `parent` or, in the child, `first` and then every `child`. Answers as
/// `fork` does: 0 in the child, the child's id in the parent, -1 when no child could be made (the parent's steps run
/// all the same). Main thread only.
pid_t fork(const std::function<void()>& first = {});

}  // namespace forking
