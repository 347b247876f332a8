#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "runtime/Listening.h"

/// One tick of a spin: how far the selector moves, and whether the spin may end if that leaves it on its target.
struct SpinStep {
    int advance = 0;
    bool mayStop = false;
};

/// The timing of one spin, made fresh for each.
class SpinTiming {
public:
    virtual ~SpinTiming() = default;
    /// Seconds until the next tick.
    virtual double interval() const = 0;
    /// Given the seconds since the last tick.
    virtual SpinStep tick(double elapsed) = 0;
};

/// How a spinning selector moves: the lotteries, wheels and dials each name theirs.
struct SpinPace {
    std::function<std::unique_ptr<SpinTiming>()> start;

    /// A tick every 0.05 s. A step comes once more than the step interval has passed, which starts at 30 ms and grows
    /// by 30 ms each time more than 400 ms have passed; once it would pass 200 ms it stays there and the spin may end
    /// at its next step onto the target. About 2.4 s of slowing, then a step each 200 ms until the target.
    static SpinPace slowing();
    /// A step every `tick` seconds, at constant speed; it may end on the target once `leastSteps` steps are made. The
    /// first tick shows the selector where it stands.
    static SpinPace steady(double tick = 0.1, int leastSteps = 20);
    /// A tick every 0.02 s: a step a tick for the first 21 ticks, then one each 2, 4 and, from the 51st, 8 ticks; it
    /// may end on the target from the 56th tick, when four whole turns of eight are made.
    static SpinPace easing();
    /// Phases by the clock, each a step interval for a length of time; after the last phase, steps of its interval
    /// until the target. The first tick shows the selector where it stands.
    struct Phase {
        double interval;
        double seconds;
    };
    static SpinPace phased(std::vector<Phase> phases);
};

class BaseLayer;

struct SpinSelectorOptions {
    int slots = 8;
    SpinPace pace = SpinPace::steady();
    /// Puts the highlight or the pointer on a slot, from 1; see `turning` and `movingOnto`.
    std::function<void(int slot)> show;
    /// Every spin counts from slot 1, wherever the last one ended; otherwise it goes on from there.
    bool fromFirst = false;
};

/// The selector of a lottery, wheel or dial: it steps around a ring of slots and stops on the one that the server
/// names. A spin belongs to the selector and ends with it.
class SpinSelector : public Listening<Node> {
public:
    explicit SpinSelector(SpinSelectorOptions options);

    /// Spins to the target, then calls `done`. A target that is not on the ring is not spun to: `done` runs at once,
    /// so that the result shows and the draw is free again. While a spin runs another is refused: false.
    bool spinTo(int target, std::function<void()> done);
    /// Shows a slot at once, as when the animation is skipped; the next spin still starts where the last one ended.
    /// A slot that is not on the ring shows nothing.
    void showAt(int slot);
    /// Ends a spin without its `done`.
    void stop();

    bool isSpinning() const { return ticks_.running(); }
    /// Where the stepping stands, from 1.
    int place() const { return place_; }
    bool isOnRing(int slot) const { return slot >= 1 && slot <= options_.slots; }

private:
    void schedule();
    void onTick(double elapsed);
    void end();

    SpinSelectorOptions options_;
    std::unique_ptr<SpinTiming> timing_;
    std::function<void()> done_;
    Timer ticks_;
    double interval_ = 0;
    int place_ = 1;
    int target_ = 0;
};

// The two ways of showing a slot. Each keeps a reference: the pointer or highlight and the view are the selector's
// siblings or parents, and go with it.

/// Turns a pointer clockwise to slot k: `firstAngle` degrees at slot 1, and an equal share of the circle a slot on.
std::function<void(int slot)> turning(Node& pointer, int slots, float firstAngle = 0);
/// Moves a highlight onto the element of the view named the prefix and the slot's number, as "slot3".
std::function<void(int slot)> movingOnto(Node& highlight, BaseLayer& view, std::string prefix = "slot");

namespace ui {
std::unique_ptr<SpinSelector> newSpinSelector(SpinSelectorOptions options);
}
