/*
 * Builds timed node changes out of nested closures. An action holds a length and a starter;
 * starting it reads the node's present state and yields a player, which is called with the time
 * and finally once with `last` set. Simple changes turn that time into a fraction, while
 * sequences, repeats, parallels and eases hold inner players and hand them a shifted or bent time.
 * Many players refer to their starter's captures and to the Run, so both must outlive them.
 */
#include "engine/Action.h"

#include <limits>

#include "engine/ProgressTimer.h"
#include "engine/Scheduler.h"
#include "engine/render/Maths.h"
#include "platform/window/Canvas.h"

using maths::interpolate;
using maths::PI;

// A negative or NaN length becomes 0. Copies share one immutable starter, so a surviving copy
// keeps alive what the players refer to.
Action::Action(double duration, Starter starter)
    : duration_(duration > 0 ? duration : 0), starter_(std::make_shared<const Starter>(std::move(starter))) {}

namespace {

using Player = Action::Player;
using Run = Action::Run;

constexpr double FOREVER = std::numeric_limits<double>::infinity();

// Four parabolas that meet at height 1, where t is 1, 2 and 2.5 units, dipping to 0.75, 0.9375 and
// 0.984375 in between. A changed middle needs its height changed too, or the motion jumps at a
// joint.
float bounceOut(float t) {
    constexpr float STEEPNESS = 7.5625f, UNIT = 1 / 2.75f;
    const auto arc = [t](float middle, float height) { return STEEPNESS * (t - middle) * (t - middle) + height; };
    if (t < UNIT) return arc(0, 0);
    if (t < 2 * UNIT) return arc(1.5f * UNIT, 0.75f);
    if (t < 2.5f * UNIT) return arc(2.25f * UNIT, 0.9375f);
    return arc(2.625f * UNIT, 0.984375f);
}

// The result may leave 0 to 1: BackIn gives about -0.088 at t = 0.5, and BackOut, its mirror
// image, about 1.088.
float applyEase(Ease ease, float t) {
    constexpr float OVERSHOOT = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::InOut: return t * t * (3 - 2 * t);
        case Ease::SineIn: return 1 - std::cos(t * PI / 2);
        case Ease::SineOut: return std::sin(t * PI / 2);
        case Ease::SineInOut: return (1 - std::cos(t * PI)) / 2;
        case Ease::BackIn: return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
        case Ease::BackOut: return 1 - applyEase(Ease::BackIn, 1 - t);
        case Ease::BounceOut: return bounceOut(t);
        case Ease::ElasticOut: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * PI / 0.3f);
    }
    return t;
}

/// `begin` notes the node's state when the action starts, and answers with the function that shows a fraction.
template <class Begin>
Action change(float seconds, Begin begin) {
    return {seconds, [seconds, begin = std::move(begin)](const Run& run) -> Player {
                return [seconds, show = begin(run.node)](double time, bool last) mutable {
                    // The last call shows exactly 1 whatever the time. So does every call when the
                    // length is zero, negative or NaN, which would spoil the division.
                    show(last || !(seconds > 0) ? 1.f : static_cast<float>(time / seconds));
                };
            }};
}

Action instant(std::function<void(Node&)> effect) {
    return {0, [effect = std::move(effect)](const Run& run) -> Player {
                return [&effect, &run](double, bool last) {
                    // As the final step of a sequence this may be called before the end, so the
                    // effect waits for the last call.
                    if (last) effect(run.node);
                };
            }};
}

/// Moves the node along `path`, which gives the position for a fraction, keeping what else moves it meanwhile.
template <class Path>
auto follow(Node& node, Path path) {
    // What moved the node since the last call is gathered in `drift`. If this put the node at x =
    // 50 and finds it at 60, all later positions lie 10 further on, the end of a moveTo included.
    return [&node, path, placed = node.getPosition(), drift = Vec2()](float fraction) mutable {
        drift += node.getPosition() - placed;
        placed = path(fraction) + drift;
        node.setPosition(placed);
    };
}

auto straight(Vec2 from, Vec2 to) {
    return [=](float t) { return t == 1 ? to : interpolate(from, to, t); };
}

auto curve(Vec2 from, Vec2 control1, Vec2 control2, Vec2 to) {
    return [=](float t) {
        const float u = 1 - t;
        return from * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + to * (t * t * t);
    };
}

auto scaling(Node& node, Vec2 to) {
    return [&node, path = straight({node.getScaleX(), node.getScaleY()}, to)](float t) {
        node.setScale(path(t).x, path(t).y);
    };
}

auto turning(Node& node, float degrees) {
    return [&node, from = node.getRotation(), degrees](float t) { node.setRotation(from + degrees * t); };
}

auto filling(ProgressTimer& timer, float from, float to) {
    return [&timer, from, to](float t) { timer.setPercentage(std::lerp(from, to, t)); };
}

/// Whether a member that ends at `end` is over. One that ends with the whole waits for the whole's last call, since
/// an ease may overshoot the end and come back.
bool isOver(double end, double total, double time, bool last) {
    // In a sequence of 1 and 2 seconds, the second step ends with the whole, so it stays open even
    // when BackOut hands it a time of 3.2.
    return last || (end < total && hasReached(time, end));
}

/// Plays `count` steps one after another, going round `steps`.
Action chain(std::vector<Action> steps, int64_t count, double total) {
    return {total, [steps = std::move(steps), count, total](const Run& run) -> Player {
                return [&steps, &run, count, total, index = int64_t{0}, begin = 0.0, current = Player()](
                           double time, bool last) mutable {
                    // One call may run through several steps: with steps of 0.5 and 2 seconds, a
                    // first call at 0.6 starts and ends the first, then shows the second at 0.1.
                    // The stop flag is read again before each step, in case an effect ended the
                    // run.
                    for (; index < count && !run.stopped; ++index) {
                        const Action& step = steps[index % steps.size()];
                        if (!current) current = step.start(run);
                        const double end = begin + step.getDuration();
                        if (!isOver(end, total, time, last)) return current(time - begin, false);
                        // Emptied here so that the loop starts the next step afresh. The finished
                        // step gets its exact length, not the time that ran past it.
                        std::exchange(current, nullptr)(step.getDuration(), true);
                        begin = end;
                    }
                };
            }};
}

}  // namespace

namespace act {

Action delay(float seconds) {
    return change(seconds, [](Node&) { return [](float) {}; });
}

Action call(std::function<void()> function) {
    return instant([function = std::move(function)](Node&) {
        if (function) function();
    });
}

Action removeSelf() {
    return instant(&Node::removeFromParent);
}

Action show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Action sequence(std::vector<Action> steps) {
    double total = 0;
    for (const Action& step : steps) total += step.getDuration();
    // Taken before the move below, since arguments are evaluated in no fixed order.
    const auto count = std::ssize(steps);
    return chain(std::move(steps), count, total);
}

Action parallel(std::vector<Action> actions) {
    double total = 0;
    for (const Action& action : actions) total = std::max(total, action.getDuration());
    return {total, [actions = std::move(actions), total](const Run& run) -> Player {
                std::vector<Player> players;
                // All start together, so each notes the node's state before any of them has shown
                // a frame.
                for (const Action& action : actions) players.push_back(action.start(run));
                return [&actions, &run, total, players = std::move(players)](double time, bool last) mutable {
                    for (size_t i = 0; i < players.size() && !run.stopped; ++i) {
                        if (!players[i]) continue;
                        const double end = actions[i].getDuration();
                        if (isOver(end, total, time, last)) {
                            std::exchange(players[i], nullptr)(end, true);
                        } else {
                            players[i](time, false);
                        }
                    }
                };
            }};
}

Action repeat(Action action, int times) {
    // A count of zero or less gives a total of 0 and a chain that plays nothing.
    const double total = times > 0 ? action.getDuration() * times : 0;
    return chain({std::move(action)}, times, total);
}

Action repeatForever(Action action) {
    constexpr double SHORTEST_ROUND = 0.001;
    // A round of no length would never carry the chain past the present time, and its loop would
    // go on almost without end within one frame.
    if (action.getDuration() >= SHORTEST_ROUND) {
        return chain({std::move(action)}, std::numeric_limits<int64_t>::max(), FOREVER);
    }
    // What takes no time runs once a frame.
    return {FOREVER, [action](const Run& run) -> Player {
                return [&action, &run](double, bool) { action.start(run)(action.getDuration(), true); };
            }};
}

Action eased(Ease ease, Action action) {
    const double duration = action.getDuration();
    // Neither length gives a usable fraction: zero cannot divide, and infinity keeps it at 0.
    if (duration == 0 || duration == FOREVER) return action;
    return {duration, [=](const Run& run) -> Player {
                return [=, inner = action.start(run)](double time, bool last) {
                    // The curve bends time, not the value: under In, second 1 of 2 is shown as
                    // 0.5. The last call skips the curve, as ElasticOut comes to about 1.0005 at
                    // its end.
                    inner(last ? duration : applyEase(ease, static_cast<float>(time / duration)) * duration, last);
                };
            }};
}

Action moveTo(float seconds, Vec2 position) {
    return change(seconds, [=](Node& node) { return follow(node, straight(node.getPosition(), position)); });
}

Action moveBy(float seconds, Vec2 offset) {
    return change(seconds,
                  [=](Node& node) { return follow(node, straight(node.getPosition(), node.getPosition() + offset)); });
}

Action bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return change(seconds,
                  [=](Node& node) { return follow(node, curve(node.getPosition(), control1, control2, end)); });
}

Action bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return change(seconds, [=](Node& node) {
        const Vec2 from = node.getPosition();
        return follow(node, curve(from, from + control1, from + control2, from + end));
    });
}

Action fadeTo(float seconds, int opacity) {
    return change(seconds, [to = static_cast<float>(opacity)](Node& node) {
        return [&node, from = static_cast<float>(node.getOpacity()), to](float t) {
            node.setOpacity(static_cast<int>(std::lround(interpolate(from, to, t))));
        };
    });
}

Action fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action tintTo(float seconds, Color color) {
    return change(seconds, [=](Node& node) {
        return [&node, from = node.getColor(), color](float t) { node.setColor(mixColors(from, color, t)); };
    });
}

Action scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(float seconds, float scaleX, float scaleY) {
    return change(seconds, [=](Node& node) { return scaling(node, {scaleX, scaleY}); });
}

Action scaleBy(float seconds, float factor) {
    // The goal comes from the scale at the start of each run, so three repeats with a factor of 2
    // take 1 to 8.
    return change(seconds,
                  [=](Node& node) { return scaling(node, Vec2(node.getScaleX(), node.getScaleY()) * factor); });
}

Action rotateBy(float seconds, float degrees) {
    return change(seconds, [=](Node& node) { return turning(node, degrees); });
}

Action skewBy(float seconds, float degrees) {
    return change(seconds, [=](Node& node) {
        return [&node, from = node.getSkew(), degrees](float t) { node.setSkew(from + degrees * t); };
    });
}

Action blink(float seconds, int times) {
    return change(seconds, [=](Node& node) {
        return [&node, wasVisible = node.isVisible(), times](float t) {
            // Each blink is hidden for its first half: with 2 blinks, t = 0.1 hides and 0.3 shows.
            // The end restores the starting visibility, so a hidden node ends hidden.
            node.setVisible(t == 1 ? wasVisible : std::fmod(t * times, 1.f) >= 0.5f);
        };
    });
}

Action progressTo(float seconds, float percentage) {
    return change(seconds, [=](Node& node) {
        // A node of another type throws std::bad_cast when the action starts, not when it is made.
        auto& timer = dynamic_cast<ProgressTimer&>(node);
        return filling(timer, timer.getPercentage(), percentage);
    });
}

Action progressFromTo(float seconds, float from, float to) {
    return change(seconds, [=](Node& node) { return filling(dynamic_cast<ProgressTimer&>(node), from, to); });
}

Action tween(float seconds, std::function<void(float)> apply) {
    // Each run gets its own copy of the function, so state kept inside it starts afresh.
    return change(seconds, [apply = std::move(apply)](Node&) { return apply; });
}

}  // namespace act
