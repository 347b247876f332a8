#include "base/Failure.h"

#include "base/Log.h"

void Failures::report(Failure::Kind kind, std::string text) {
    logWarning("{}", text);
    Failures& self = getInstance();
    // A listener that fails while showing a failure must not start an endless round.
    if (self.reporting_) return;
    self.reporting_ = true;
    guarded("reporting a failure", [&] { self.reported.emit({kind, std::move(text)}); });
    self.reporting_ = false;
}

void reportCaught(std::string_view where, const std::exception& error) {
    Failures::report(Failure::Kind::CaughtError, fmt::format("{}: {}", where, error.what()));
}
