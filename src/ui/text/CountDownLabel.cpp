/*
 * Shows a remaining time between a prefix and a suffix, driven by a Deadline. Both ways of
 * starting pass it the callbacks from hooks() and draw the first value directly, without onTick.
 * After that a tick redraws the label before it tells onTick, and the end is drawn before onEnd
 * runs.
 */
#include "ui/text/CountDownLabel.h"

namespace {
constexpr int TIME_PART = 2;
constexpr int SUFFIX_PART = 3;
}  // namespace

// The base is built before options_, so the prefix and colour are read before the options are
// moved away.
CountDownLabel::CountDownLabel(CountDownOptions options)
    : MultiLabel({{options.prefix}, {"", options.timeColor}, {}}, {.defaultPart = TIME_PART}),
      options_(std::move(options)) {}

std::unique_ptr<CountDownLabel> CountDownLabel::until(int64_t serverTime, CountDownOptions options) {
    auto label = make<CountDownLabel>(std::move(options));
    label->startUntil(serverTime);
    return label;
}

std::unique_ptr<CountDownLabel> CountDownLabel::lasting(int64_t seconds, CountDownOptions options) {
    auto label = make<CountDownLabel>(std::move(options));
    label->start(seconds);
    return label;
}

std::string CountDownLabel::plainSeconds(int64_t seconds) {
    return std::to_string(seconds);
}

void CountDownLabel::startUntil(int64_t serverTime) {
    deadline_.until(serverTime, hooks());
    show(deadline_.secondsLeft());
}

void CountDownLabel::start(int64_t seconds) {
    deadline_.lasting(static_cast<double>(seconds), hooks());
    show(deadline_.secondsLeft());
}

void CountDownLabel::stop() {
    deadline_.stop();
}

int64_t CountDownLabel::getSecondsLeft() const {
    return deadline_.secondsLeft();
}

DeadlineOptions CountDownLabel::hooks() {
    const auto tell = [this](int64_t left) {
        show(left);
        if (options_.onTick) options_.onTick(left);
    };
    return {.onSecond = tell, .onEnd = [this, tell] {
                // Draws and reports 0 only if the last value shown was another one, so onTick does
                // not hear 0 twice.
                if (shown_ != 0) tell(0);
                if (options_.onEnd) options_.onEnd();
            }};
}

void CountDownLabel::show(int64_t seconds) {
    shown_ = seconds;
    const bool replaced = seconds == 0 && options_.endedText;
    setString(replaced ? *options_.endedText : options_.format(seconds), TIME_PART);
    setString(replaced ? "" : options_.suffix, SUFFIX_PART);
}
