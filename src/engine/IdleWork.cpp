#include "engine/IdleWork.h"

#include "base/Failure.h"

void IdleWork::add(const Owner& owner, std::function<bool()> step) {
    getInstance().steps_.push_back({owner.life(), std::move(step)});
}

bool IdleWork::useSpareTime(Clock::time_point deadline) {
    return run([deadline] { return Clock::now() < deadline; });
}

bool IdleWork::useSteps(int count) {
    return run([&count] { return count-- > 0; });
}

bool IdleWork::run(const std::function<bool()>& goOn) {
    // One step of each in turn, so that a long task leaves the others their share.
    for (auto next = steps_.begin(); !steps_.empty() && goOn();) {
        if (next == steps_.end()) next = steps_.begin();
        bool more = false;
        if (next->owner.alive()) guarded("idle work", [&] { more = next->step(); });
        next = more ? std::next(next) : steps_.erase(next);
    }
    return !steps_.empty();
}
