#include "engine/IdleWork.h"

#include <utility>

#include "base/Failure.h"

void IdleWork::add(const Owner& owner, std::function<bool()> step) {
    getInstance().steps_.push_back({owner.life(), std::move(step)});
}

bool IdleWork::useSpareTime(Clock::time_point deadline) {
    return run([deadline] { return Clock::now() < deadline; }, deadline);
}

bool IdleWork::useSteps(int count) {
    return run([&count] { return count-- > 0; }, Clock::time_point::max());
}

bool IdleWork::run(const std::function<bool()>& goOn, Clock::time_point deadline) {
    const uint64_t call = ++calls_;
    // One step of each in turn, so that a long task leaves the others their share; a round that runs none (each
    // passed over) ends the call.
    bool ranInRound = false;
    for (auto next = steps_.begin(); !steps_.empty() && goOn();) {
        if (next == steps_.end()) {
            if (!std::exchange(ranInRound, false)) break;
            next = steps_.begin();
        }
        const auto start = Clock::now();
        if (deadline - start < next->expected) {
            if (std::exchange(next->halvedIn, call) != call) next->expected /= 2;
            ++next;
            continue;
        }
        bool more = false;
        if (next->owner.alive()) guarded("idle work", [&] { more = next->step(); });
        next->expected = Clock::now() - start;
        ranInRound = true;
        next = more ? std::next(next) : steps_.erase(next);
    }
    return !steps_.empty();
}
