#include "ui/text/CountDownLabel.h"

#include "base/Clock.h"
#include "runtime/state/GameGlobal.h"

namespace {
constexpr int TIME_PART = 2;
constexpr int SUFFIX_PART = 3;
}  // namespace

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
    run([serverTime] { return serverTime - gameGlobal().serverTime; });
}

void CountDownLabel::start(int64_t seconds) {
    run([seconds, began = Clock::ticksMs()] { return seconds - (Clock::ticksMs() - began) / 1000; });
}

void CountDownLabel::stop() {
    secondsLeft_ = nullptr;
    unscheduleUpdate();
}

int64_t CountDownLabel::getSecondsLeft() const {
    return secondsLeft_ ? std::max<int64_t>(0, secondsLeft_()) : shown_;
}

void CountDownLabel::run(std::function<int64_t()> secondsLeft) {
    secondsLeft_ = std::move(secondsLeft);
    show(getSecondsLeft());
    scheduleUpdate();
}

void CountDownLabel::update(float) {
    const int64_t left = getSecondsLeft();
    if (left == 0) stop();
    if (left != shown_) {
        show(left);
        if (options_.onTick) options_.onTick(left);
    }
    if (left == 0 && options_.onEnd) options_.onEnd();
}

void CountDownLabel::show(int64_t seconds) {
    shown_ = seconds;
    const bool replaced = seconds == 0 && options_.endedText;
    setString(replaced ? *options_.endedText : options_.format(seconds), TIME_PART);
    setString(replaced ? "" : options_.suffix, SUFFIX_PART);
}
