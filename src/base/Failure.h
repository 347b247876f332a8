#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/Signal.h"
#include "base/Singleton.h"

/// Something that went wrong and that the game outlives. Players get a log line; tests fail.
struct Failure {
    enum class Kind { CaughtError, MissingPicture, MissingAnimation, MissingPosition, DamagedFile };

    Kind kind = Kind::CaughtError;
    std::string text;
};

class Failures : public Singleton<Failures> {
public:
    /// Logs the failure and tells the listeners of `reported`.
    static void report(Failure::Kind kind, std::string text);

    Signal<const Failure&> reported;

private:
    bool reporting_ = false;
};

void reportCaught(std::string_view where, const std::exception& error);

/// Runs a handler, timer or touch callback; an exception is reported instead of passed on. True when there was none.
template <class F>
bool guarded(std::string_view where, F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        reportCaught(where, error);
        return false;
    }
}
