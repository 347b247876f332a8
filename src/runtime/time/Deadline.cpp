/*
 * Compares a clock with a fixed end in every frame. The two public starts choose the clock first,
 * since nowMs depends on it, and hand the end to the private start, which reports the first number
 * and schedules check. From then on check reports each fall and finally the end.
 */
#include "runtime/time/Deadline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/ServerClock.h"
#include "runtime/time/TimerManager.h"

namespace {
constexpr std::int64_t ZERO_SHOWN_MS = 1000;

// Rounds up: 2001 ms gives 3, 1 ms still gives 1, and a past end gives 0.
std::int64_t secondsUntil(std::int64_t endMs, std::int64_t nowMs) {
    return endMs <= nowMs ? 0 : (endMs - nowMs + 999) / 1000;
}
}  // namespace

// The subscription's closure holds the shared pointer, so the returned reference is good for as
// long as the owner keeps that subscription.
Deadline& Deadline::of(Owner& owner) {
    auto deadline = std::make_shared<Deadline>();
    Deadline& kept = *deadline;
    owner.keep(Subscription([deadline] {}));
    return kept;
}

void Deadline::until(std::int64_t serverTime, DeadlineOptions options) {
    onServerClock_ = true;
    start(serverTime * 1000, std::move(options));
}

void Deadline::lasting(double seconds, DeadlineOptions options) {
    onServerClock_ = gameGlobal().serverTime != 0;
    start(nowMs() + std::llround(seconds * 1000), std::move(options));
}

// The remainder is read while running_ is still true; afterwards secondsLeft would only return the
// old stoppedLeft_.
void Deadline::stop() {
    if (running_) stoppedLeft_ = secondsLeft();
    running_ = false;
    restartLife();
}

std::int64_t Deadline::secondsLeft() const {
    return running_ ? std::max<std::int64_t>(shown(toEnd()), 0) : stoppedLeft_;
}

std::int64_t Deadline::toEnd() const {
    return secondsUntil(endMs_, nowMs());
}

std::int64_t Deadline::nowMs() const {
    return onServerClock_ ? ServerClock::nowMs() : getTimer();
}

void Deadline::start(std::int64_t deadlineMs, DeadlineOptions options) {
    restartLife();
    options_ = std::move(options);
    // With showsZero a count of 5 seconds runs for 6, and shown takes the extra one off again, so
    // 5 is heard first.
    endMs_ = deadlineMs + (options_.showsZero ? ZERO_SHOWN_MS : 0);
    running_ = true;
    heard_ = toEnd();
    every(this, 0, &Deadline::check);
    // Said at once, so that nothing shows a placeholder until the first second falls; a count that has already ended
    // says only its end, in the next frame.
    if (heard_ > 0) callHook(std::function(options_.onStart ? options_.onStart : options_.onSecond), shown(heard_));
}

void Deadline::check() {
    const std::int64_t left = toEnd();
    if (left == 0) {
        stoppedLeft_ = 0;
        running_ = false;
        restartLife();
        // A copy, as it may start this deadline again or end its owner.
        return callHook(std::exchange(options_, {}).onEnd);
    }
    // If the clock is set back, left grows and nothing is said until it drops below the last
    // number heard.
    if (left < heard_) {
        heard_ = left;
        callHook(std::function(options_.onSecond), shown(left));
    }
}
