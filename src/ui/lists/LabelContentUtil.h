#pragma once

#include <deque>

#include "engine/Node.h"

/// The content of a scroll view for a log: filled from the top, it grows to a maximum height and then drops its oldest
/// lines. At the maximum, a line taller than the whole stack is dropped too, with all before it; below the maximum
/// the stack grows to hold what it is given, so that a single long text shows whole.
class LabelContentUtil : public Node {
public:
    LabelContentUtil() : Node({200, 200}) {}

    /// Both raise the maximum if it is less.
    void setSize(Size size);
    void setHeight(float height) { setSize({getWidth(), height}); }
    void setWidth(float width) { setSize({width, getHeight()}); }
    /// Ignored when it is below the current height.
    void setMaxHeight(float height);
    /// Above each node that is added later.
    void setGap(float gap) { gap_ = gap; }

    template <class T>
    T& addNode(std::unique_ptr<T> node) {
        T& added = addChild(std::move(node));
        append(added);
        return added;
    }
    /// Drops the oldest nodes until `distance` is covered; the others move up.
    void shitupAndRemove(float distance) { dropOldest(distance); }
    float getRealContentHeight() const;

private:
    struct Line {
        Handle<Node> node;
        float span;  ///< its height and the gap above it
    };

    void append(Node& node);
    void dropOldest(float distance);
    void arrange();

    std::deque<Line> lines_;
    float maxHeight_ = 200;
    float gap_ = 4;
};
