/*
 * Steps a selector around a ring of slots and ends the spin on a given target. spinTo() has the
 * pace build a fresh timing, and schedule() starts a timer at that timing's interval. On each tick
 * onTick() takes a step from the timing, moves place_, shows it, and ends the spin once the step
 * allows it and place_ is the target. The timings know neither slots nor target.
 */
#include "ui/controls/SpinSelector.h"

#include <cmath>

#include "ui/windows/BaseLayer.h"

namespace {

/// The festival draws' highlight: quick at first, slower each 400 ms until 200 ms a step.
class Slowing : public SpinTiming {
public:
    double interval() const override { return TICK; }

    SpinStep tick(double elapsed) override {
        const auto ms = static_cast<int64_t>(std::floor(elapsed * 1000));
        sinceStep_ += ms;
        sinceSlowing_ += ms;
        SpinStep step;
        // Strictly more: with ticks of exactly 50 ms, an interval of 60 ms gives a step every
        // second tick. A tick without a step returns mayStop false, so the spin ends on moving
        // onto the target, not while resting there.
        if (sinceStep_ > stepInterval_) {
            sinceStep_ = 0;
            step = {.advance = 1, .mayStop = slow_};
        }
        if (sinceSlowing_ > SLOWING_EVERY) {
            sinceSlowing_ = 0;
            // Grows 30, 60, 90 and so on to 180; the next sum, 210, is cut to 200 and sets slow_.
            // This tick's step is already decided, so the spin can end on a later one at the
            // earliest.
            stepInterval_ += FIRST_INTERVAL;
            if (stepInterval_ > LONGEST_INTERVAL) {
                stepInterval_ = LONGEST_INTERVAL;
                slow_ = true;
            }
        }
        return step;
    }

private:
    static constexpr double TICK = 0.05;
    static constexpr int64_t FIRST_INTERVAL = 30, SLOWING_EVERY = 400, LONGEST_INTERVAL = 200;

    int64_t stepInterval_ = FIRST_INTERVAL;
    int64_t sinceStep_ = 0, sinceSlowing_ = 0;
    bool slow_ = false;
};

/// A pace whose tick first shows where the selector stands, may end there, and then decides the next move: the
/// move of one tick is shown by the next.
class ShowThenMove : public SpinTiming {
public:
    SpinStep tick(double elapsed) override {
        passTime(elapsed);
        // mayStop() and nextMove() must both read ticks() before it is raised: the first tick sees
        // 0 and advances by 0.
        const SpinStep step{.advance = pending_, .mayStop = mayStop()};
        pending_ = nextMove();
        ++ticks_;
        return step;
    }

protected:
    virtual void passTime(double) {}
    virtual bool mayStop() const = 0;
    virtual int nextMove() { return 1; }
    /// The ticks before this one, which is the moves made for a pace of a move a tick.
    int ticks() const { return ticks_; }

private:
    int pending_ = 0;
    int ticks_ = 0;
};

class Steady : public ShowThenMove {
public:
    Steady(double tick, int leastSteps) : tick_(tick), leastSteps_(leastSteps) {}
    double interval() const override { return tick_; }

private:
    bool mayStop() const override { return ticks() >= leastSteps_; }

    double tick_;
    int leastSteps_;
};

/// The lucky wheel's pointer: eighths of a step added each tick, fewer as the spin goes on.
class Easing : public ShowThenMove {
public:
    double interval() const override { return TICK; }

private:
    static constexpr double TICK = 0.02;
    static constexpr int WHOLE = 8, LEAST_TICKS = 55;

    bool mayStop() const override { return ticks() >= LEAST_TICKS; }
    int nextMove() override {
        const int rotated = ticks();
        // The first 21 calls give a whole step each, the next 15 add 4 eighths and the 15 after
        // those 2, so 32 steps are made when ticks() reaches 55. The sums meet 8 exactly, so the
        // reset to 0 drops no remainder.
        eighths_ += rotated <= 20 ? 8 : rotated <= 35 ? 4 : rotated <= 50 ? 2 : 1;
        const int move = eighths_ / WHOLE;
        if (eighths_ >= WHOLE) eighths_ = 0;
        return move;
    }

    int eighths_ = 0;
};

class Phased : public ShowThenMove {
public:
    explicit Phased(std::vector<SpinPace::Phase> phases) : phases_(std::move(phases)) {}
    // Once the last phase is over phase_ equals the size, hence the clamp. It needs at least one
    // phase, which SpinPace::phased() sees to.
    double interval() const override { return phases_.at(std::min(phase_, phases_.size() - 1)).interval; }

private:
    void passTime(double elapsed) override {
        inPhase_ += elapsed;
        if (phase_ < phases_.size() && inPhase_ >= phases_[phase_].seconds) {
            ++phase_;
            inPhase_ = 0;
        }
    }
    bool mayStop() const override { return phase_ >= phases_.size(); }

    std::vector<SpinPace::Phase> phases_;
    size_t phase_ = 0;
    double inPhase_ = 0;
};

}  // namespace

SpinPace SpinPace::slowing() {
    return {[] { return std::make_unique<Slowing>(); }};
}

SpinPace SpinPace::steady(double tick, int leastSteps) {
    return {[=] { return std::make_unique<Steady>(tick, leastSteps); }};
}

SpinPace SpinPace::easing() {
    return {[] { return std::make_unique<Easing>(); }};
}

SpinPace SpinPace::phased(std::vector<Phase> phases) {
    if (phases.empty()) phases.push_back({.interval = 0.1, .seconds = 0});
    return {[phases] { return std::make_unique<Phased>(phases); }};
}

SpinSelector::SpinSelector(SpinSelectorOptions options) : options_(std::move(options)) {
    options_.slots = std::max(options_.slots, 1);
}

bool SpinSelector::spinTo(int target, std::function<void()> done) {
    if (isSpinning()) return false;
    if (!isOnRing(target)) {
        if (done) done();
        return true;
    }
    target_ = target;
    done_ = std::move(done);
    if (options_.fromFirst) place_ = 1;
    timing_ = options_.pace.start();
    schedule();
    return true;
}

void SpinSelector::schedule() {
    interval_ = timing_->interval();
    ticks_ = every(interval_, [this](double elapsed) { onTick(elapsed); });
}

void SpinSelector::onTick(double elapsed) {
    const SpinStep step = timing_->tick(elapsed);
    // Slots count from 1 but a remainder from 0: on a ring of 8, slot 8 advanced by 1 gives (8 - 1
    // + 1) % 8 + 1 = 1.
    place_ = (place_ - 1 + step.advance) % options_.slots + 1;
    if (options_.show) options_.show(place_);
    // end() destroys the timing, which the lines below still use.
    if (step.mayStop && place_ == target_) return end();
    if (timing_->interval() != interval_) {
        ticks_.stop();
        schedule();
    }
}

void SpinSelector::end() {
    stop();
    // done_ is emptied before the call, and the spin is already stopped, so done may itself start
    // the next spin without the handler that spin stores being wiped.
    if (auto done = std::exchange(done_, {})) done();
}

void SpinSelector::showAt(int slot) {
    if (isOnRing(slot) && options_.show) options_.show(slot);
}

void SpinSelector::stop() {
    ticks_.stop();
    timing_.reset();
}

std::function<void(int slot)> turning(Node& pointer, int slots, float firstAngle) {
    // At least one slot, against a division by zero. With 8 slots a step is 45 degrees, so slot 3
    // stands at firstAngle + 90.
    const float step = 360.f / static_cast<float>(std::max(slots, 1));
    return [&pointer, step, firstAngle](int slot) {
        pointer.setRotation(firstAngle + step * static_cast<float>(slot - 1));
    };
}

std::function<void(int slot)> movingOnto(Node& highlight, BaseLayer& view, std::string prefix) {
    return [&highlight, &view, prefix = std::move(prefix)](int slot) {
        highlight.setPosition(view.get(prefix + std::to_string(slot)).getPosition());
    };
}

std::unique_ptr<SpinSelector> ui::newSpinSelector(SpinSelectorOptions options) {
    return Node::make<SpinSelector>(std::move(options));
}
