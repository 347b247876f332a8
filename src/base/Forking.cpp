/*
 * Wraps the system's fork in three signals, so that the steps registered through watch run around
 * it: prepare before the copy, then parent or child on its own side.
 */
#include "base/Forking.h"

#include <unistd.h>

#include "base/Signal.h"

namespace forking {
namespace {

struct Watchers {
    Signal<> prepare, parent, child;
};

Watchers& watchers() {
    static Watchers all;
    return all;
}

}  // namespace

void watch(const Owner& owner, Steps steps) {
    if (steps.prepare) watchers().prepare.connect(owner, std::move(steps.prepare));
    if (steps.parent) watchers().parent.connect(owner, std::move(steps.parent));
    if (steps.child) watchers().child.connect(owner, std::move(steps.child));
}

pid_t fork(const std::function<void()>& first) {
    watchers().prepare.emit();
    const pid_t child = ::fork();
    // Also taken for -1, so the parent steps follow prepare even when no child was made.
    if (child != 0) {
        watchers().parent.emit();
        return child;
    }
    if (first) first();
    watchers().child.emit();
    return 0;
}

}  // namespace forking
