#pragma once

#include <functional>

#include "base/Geometry.h"

/// A finger, or the mouse with its left button down. Points are in world space.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

/// What a node does with touches. A new touch is offered, front to back, to the visible nodes under it (what a
/// clipping ancestor hides does not count). Those that claim it hear the rest: `moved`, then `ended` or `cancelled`.
struct TouchHandler {
    std::function<bool(const Touch&)> began;  // true claims the touch; left empty, every touch is claimed
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;  // captured by another node, or this one was hidden or disabled
    std::function<bool(float notches)> wheel;     // positive is away from the user; true uses it up
    bool swallow = true;                          // a claimed touch goes no further back
    bool anywhere = false;                        // also outside the node's own box, as a modal layer wants
    // For one that takes touches anywhere: the touches that it only hears of (`began`) and lets go on to what lies
    // behind, as a console that folds at a touch outside its texts does. It neither claims nor keeps them.
    std::function<bool(Vec2 point)> letsThrough;
    bool watchesChildren = false;  // is offered even what a descendant swallowed, as a scrolling list wants
};
