#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Callback.h"

class Owner;

/// Names a timeout or repeating timer so that it can be stopped early. Dropping it stops nothing.
class Timer {
public:
    Timer() = default;
    explicit Timer(std::int64_t key) : key_(key) {}

    void stop() const;
    bool running() const;

private:
    std::int64_t key_ = 0;
};

/// The client's clock: one-shot timeouts and repeating timers, which end with their owner (null: never).
/// Features mostly use `after` and `every` below.
namespace TimerManager {

/// Gets the seconds since it was added or last fired.
using Handler = std::function<void(double)>;

void init();

/// One pass of the main loop: the frame-rate watch, the due timeouts, then the due timers.
void update(double dt);

/// A timeout of 0 fires in the next frame.
Timer addTimeOut(Owner* owner, Handler handler, double seconds);
void clearTimeOut(Timer timeout);

/// Fires every `interval` seconds (0: every frame), dropping what a frame overshoots. `startOffset` counts as time
/// already passed. A name that is in use is refused, and the timer that has it is returned.
Timer addTimer(Owner* owner, std::string name, Handler handler, double interval, double startOffset = 0);
void clearTimer(std::string_view name);

/// `addTimer` under a generated name.
Timer scheduleGlobal(Owner* owner, Handler handler, double interval = 0);
void unscheduleGlobal(Timer timer);

void printTimerInformation();
std::string getTimerInformation();

template <class Object, class Fn>
Handler handler(Object* object, Fn fn) {
    return [object, fn = std::move(fn)](double seconds) mutable { callBack(object, fn, seconds); };
}

}  // namespace TimerManager

/// Calls `fn` (a member function of the owner or a lambda, taking the elapsed seconds or nothing) once.
template <class Object, class Fn>
Timer after(Object* owner, double seconds, Fn fn) {
    return TimerManager::addTimeOut(owner, TimerManager::handler(owner, std::move(fn)), seconds);
}

/// Calls it again and again, first when one interval has passed.
template <class Object, class Fn>
Timer every(Object* owner, double interval, Fn fn) {
    return TimerManager::scheduleGlobal(owner, TimerManager::handler(owner, std::move(fn)), interval);
}

/// Milliseconds of a clock that never goes back.
std::int64_t getTimer();
