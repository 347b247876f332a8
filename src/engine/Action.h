#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

class Node;

/// A change of a node over time. It is only a description: copy it, keep it, run it on many nodes.
///
///     toast.runAction(act::sequence(act::eased(Ease::BackOut, act::moveBy(0.5f, {0, 80})), act::delay(2),
///                                   act::fadeOut(0.3f), act::removeSelf()));
class Action {
public:
    /// One run of an action on one node.
    struct Run {
        Node& node;
        bool stopped = false;
    };
    /// Shows the state at `time` seconds; `last` is true once, at the end.
    using Player = std::function<void(double time, bool last)>;
    using Starter = std::function<Player(const Run&)>;

    Action(double duration, Starter starter);

    double getDuration() const { return duration_; }
    Player start(const Run& run) const { return (*starter_)(run); }

private:
    double duration_;
    std::shared_ptr<const Starter> starter_;
};

enum class Ease { Linear, In, Out, InOut, SineIn, SineOut, SineInOut, BackIn, BackOut, BounceOut, ElasticOut };

namespace act {

Action delay(float seconds);
Action call(std::function<void()> function);
Action removeSelf();
Action show();
Action hide();

Action sequence(std::vector<Action> steps);
Action parallel(std::vector<Action> actions);
template <class... More>
Action sequence(Action first, More... more) {
    return sequence(std::vector<Action>{std::move(first), std::move(more)...});
}
template <class... More>
Action parallel(Action first, More... more) {
    return parallel(std::vector<Action>{std::move(first), std::move(more)...});
}
Action repeat(Action action, int times);
Action repeatForever(Action action);
Action eased(Ease ease, Action action);

/// Moves add up: two at once, or one beside setPosition, do not undo each other.
Action moveTo(float seconds, Vec2 position);
Action moveBy(float seconds, Vec2 offset);
Action bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, float scaleX, float scaleY);
Action scaleBy(float seconds, float factor);
Action rotateBy(float seconds, float degrees);
Action skewBy(float seconds, float degrees);
Action blink(float seconds, int times);
/// For a ProgressTimer.
Action progressTo(float seconds, float percentage);
Action progressFromTo(float seconds, float from, float to);
/// Anything else: `apply` gets the fraction of the way, 0 to 1 (beyond them under an ease that overshoots).
Action tween(float seconds, std::function<void(float fraction)> apply);

}  // namespace act
