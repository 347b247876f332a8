/*
 * A repeating timer moves the target around the position it had when the shaker was constructed,
 * until the total time is spent.
 */
#include "runtime/screen/ScreenShaker.h"

#include "base/Random.h"
#include "engine/Node.h"

ScreenShaker::ScreenShaker(Node& target, ShakeOptions options)
    : target_(target), home_(target.getPosition()), options_(options) {}

ScreenShaker::~ScreenShaker() {
    // Once the shaking has ended the node is left alone, since it may have been moved elsewhere
    // since.
    if (scheduler_.running()) stop();
}

void ScreenShaker::run() {
    scheduler_.stop();
    scheduler_ = every(this, options_.interval, &ScreenShaker::shake);
}

void ScreenShaker::stop() {
    time_ = 0;
    scheduler_.stop();
    if (target_) target_->setPosition(home_);
}

void ScreenShaker::shake(double seconds) {
    if (!target_ || time_ >= options_.totalTime) return stop();
    time_ += seconds;
    const auto offset = [this] { return Random::between(-options_.diff_max, options_.diff_max) * Random::real(); };
    target_->setPosition(home_ + Vec2{offset(), offset()});
}
