#pragma once

#include <utility>

#include "base/Signal.h"
#include "engine/ClippingNode.h"
#include "ui/basics/Nodes.h"

struct ScrollOptions {
    ui::Direction direction = ui::Direction::Vertical;
    Size size;  ///< usually left to the layout file
    bool scrollBar = false;
};

/// A window onto something longer, moved by dragging or the wheel; anchored at its bottom left. Its content starts
/// at the top left, and an offset is the distance scrolled from there.
class ScrollView : public ClippingNode {
public:
    explicit ScrollView(const ScrollOptions& options = {});

    /// Replaces the content and scrolls to its start. The view follows later changes of its size.
    template <class T>
    T& setContent(std::unique_ptr<T> content) {
        return static_cast<T&>(adoptContent(std::move(content)));
    }

    float getOffset() const { return offset_; }
    float getMaxOffset() const;
    void scrollTo(float offset, bool animated = false);
    void scrollToTop(bool animated = false) { scrollTo(0, animated); }
    void scrollToBottom(bool animated = false) { scrollTo(getMaxOffset(), animated); }
    /// Scrolls as little as is needed to show a node of the content.
    void reveal(const Node& node, bool animated = false);
    /// Scrolls a node of the content to the view's start, as far as the content goes.
    void scrollToStartOf(const Node& node);
    bool isAtBottom() const { return offset_ >= getMaxOffset() - 1; }
    bool isDragging() const { return dragging_; }

    Signal<> scrolled;

protected:
    bool isVertical() const { return direction_ == ui::Direction::Vertical; }
    float lengthOf(Size size) const { return isVertical() ? size.height : size.width; }
    float getViewLength() const { return lengthOf(getContentSize()); }
    /// The node that moves. It is as large as the content.
    Node& getContainer() const { return container_; }
    void revealSpan(float begin, float end, bool animated);
    /// Where a node of the content begins and ends, measured along the view from the content's start.
    std::pair<float, float> spanOf(const Node& node) const;

    virtual void onScroll() {}
    /// Where the view comes to rest when it is let go at `velocity`, in points a second.
    virtual float restingOffset(float velocity) const;
    virtual float wheelStep() const { return 60; }

    void onResize() override { refit(); }
    void onChildResize() override { refit(); }
    void update(float dt) override;

private:
    Node& adoptContent(std::unique_ptr<Node> content);
    void refit();
    void setOffset(float offset);
    float clamped(float offset) const;
    /// A movement of the pointer as one along the view (x) and one across it (y).
    Vec2 alongAndAcross(Vec2 from, Vec2 to) const;
    bool press();
    void drag(const Touch& touch);
    void letGo();
    bool turnWheel(float notches);
    void placeScrollBar();

    ui::Direction direction_;
    Node& container_;
    Handle<Node> scrollBar_;
    float offset_ = 0;
    std::optional<float> target_;
    bool dragging_ = false;
    float velocity_ = 0;
    float draggedThisFrame_ = 0;
};

namespace ui {

std::unique_ptr<ScrollView> newScrollview(const ScrollOptions& options = {});
std::unique_ptr<ScrollView> newScrollview(std::unique_ptr<Node> content, const ScrollOptions& options = {});

}  // namespace ui
