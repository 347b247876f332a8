#pragma once

#include <deque>
#include <functional>
#include <vector>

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
    using Maker = std::function<std::unique_ptr<Node>()>;
    /// Adds a node that is made at the end of the frame, so that only what is shown is laid out: of those added in
    /// one frame, the newest are made first, and those that the maximum height would drop at once are never made.
    void addLater(Maker make);
    /// Called after the nodes of a frame have been added.
    void setOnAdded(std::function<void()> onAdded) { onAdded_ = std::move(onAdded); }
    bool hasWaiting() const { return !waiting_.empty(); }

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
    void addWaiting();

    std::deque<Line> lines_;
    float maxHeight_ = 200;
    float gap_ = 4;
    std::vector<Maker> waiting_;
    std::function<void()> onAdded_;
};
