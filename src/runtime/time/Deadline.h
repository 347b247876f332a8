#pragma once

#include <cstdint>
#include <functional>

#include "base/Lifetime.h"

struct DeadlineOptions {
    /// Hears the whole seconds left as the count starts and each time that number falls, down to 1. A long frame
    /// lands on one number and skips those between.
    std::function<void(std::int64_t secondsLeft)> onSecond;
    /// Hears the seconds left as the count starts in place of `onSecond`, for a first line written unlike the others.
    std::function<void(std::int64_t secondsLeft)> onStart;
    /// Runs once, in the first frame at or after the deadline.
    std::function<void()> onEnd;
    /// The zero is shown for its whole second: `onSecond` hears 0 at the deadline and `onEnd` runs a second after it.
    bool showsZero = false;
};

/// A moment on the server's clock, and what happens each second before it and when it comes. It reads the clock in
/// every frame rather than counting ticks, so a long frame shortens the wait and cannot stretch it. It is a member of
/// what it serves and ends with it; starting it again replaces the earlier count.
///
///     leave_.lasting(30, {.onSecond = announce, .onEnd = requestQuit});
///     shown_.until(reply.end_time(), {.onSecond = [this](int64_t left) { setText("time", format(left)); }});
///
/// What it serves shows the time left from the start, with no text of its own before the first second falls.
class Deadline : public Owner {
public:
    /// One that belongs to `owner` without being its member, for a count added from outside, as to an alert.
    static Deadline& of(Owner& owner);

    /// Up to a time of the server's clock, in seconds since 1970. One that has passed ends in the next frame.
    void until(std::int64_t serverTime, DeadlineOptions options = {});
    /// So many seconds from now. Before the login has set the server's clock it counts on the device's.
    void lasting(double seconds, DeadlineOptions options = {});
    /// Keeps the time that is left, and says nothing more.
    void stop();

    bool running() const { return running_; }
    /// Rounded up, to the deadline itself; 0 once it has ended, and for one never started.
    std::int64_t secondsLeft() const;

private:
    std::int64_t nowMs() const;
    /// Whole seconds until the count ends, rounded up.
    std::int64_t toEnd() const;
    /// What `onSecond` hears: the whole seconds to the end, less the second that a shown zero lasts.
    std::int64_t shown(std::int64_t toEnd) const { return toEnd - (options_.showsZero ? 1 : 0); }
    void start(std::int64_t deadlineMs, DeadlineOptions options);
    void check();

    DeadlineOptions options_;
    std::int64_t endMs_ = 0;
    std::int64_t stoppedLeft_ = 0;
    std::int64_t heard_ = 0;
    bool onServerClock_ = true;
    bool running_ = false;
};
