#pragma once

#include <functional>

#include "runtime/time/Deadline.h"
#include "runtime/util/Durations.h"
#include "ui/text/MultiLabel.h"

struct CountDownOptions {
    std::string prefix;
    std::string suffix;
    /// Writes the seconds that are left; `CountDownLabel::plainSeconds` gives the bare number.
    std::function<std::string(int64_t seconds)> format = GameUtil::secondFormatTime;
    /// Replaces the time and suffix at the end.
    std::optional<std::string> endedText;
    Color timeColor = ui::color::green;
    std::function<void(int64_t secondsLeft)> onTick;
    /// Runs once, in the frame in which no time is left.
    std::function<void()> onEnd;
};

/// Shows the time left. It runs on a `Deadline`, so it stays right through slow frames.
class CountDownLabel : public MultiLabel {
public:
    /// Shows no time until it is started.
    explicit CountDownLabel(CountDownOptions options = {});
    /// Up to a time of the server's clock.
    static std::unique_ptr<CountDownLabel> until(int64_t serverTime, CountDownOptions options = {});
    static std::unique_ptr<CountDownLabel> lasting(int64_t seconds, CountDownOptions options = {});
    static std::string plainSeconds(int64_t seconds);

    void startUntil(int64_t serverTime);
    void start(int64_t seconds);
    /// Keeps what it shows.
    void stop();
    int64_t getSecondsLeft() const;

private:
    DeadlineOptions hooks();
    void show(int64_t seconds);

    CountDownOptions options_;
    Deadline deadline_;
    int64_t shown_ = 0;
};
