/*
 * Moves a container behind a clipping window, with one offset as the state that everything else
 * follows. Dragging sets the offset directly; a release, the wheel and animated calls set a target
 * instead, which the per-frame update glides towards. Both ways end in setOffset, which places the
 * container and the bar and then tells subclasses and listeners. Updates are scheduled when a drag
 * or glide begins and stop themselves once neither is left.
 */
#include "ui/lists/ScrollView.h"

#include <cmath>

#include "engine/Stage.h"

namespace {

constexpr float DRAG_THRESHOLD = 10;
constexpr float OVERSCROLL_DRAG = 0.4f;
/// A glide covers what is left of its way at this rate a second, so a fling carries velocity / rate far.
constexpr float GLIDE_RATE = 6;
constexpr float MAX_VELOCITY = 6000;
constexpr float MIN_FLING_VELOCITY = 80;
/// A touch with more than this left to glide only stops the view.
constexpr float CATCH_DISTANCE = 30;
constexpr float BAR_THICKNESS = 5;
constexpr float MIN_BAR_LENGTH = 24;

/// Takes the size of the one node in it.
class Container : public Node {
public:
    void hold(Node& content) {
        content_ = content;
        onChildResize();
    }

protected:
    // Shifts the content so that its bounding box starts at the container's origin, whatever its
    // anchor: a box starting at (-50, -20) moves it by (50, 20).
    void onChildResize() override {
        if (!content_) return;
        const Rect box = content_->getBoundingBox();
        content_->setPosition(content_->getPosition() - box.origin());
        setContentSize(box.size());
    }

private:
    Handle<Node> content_;
};

}  // namespace

ScrollView::ScrollView(const ScrollOptions& options)
    : ClippingNode(options.size), direction_(options.direction), container_(add<Container>()) {
    container_.setAnchorPoint(anchor::TOP_LEFT);
    if (options.scrollBar) {
        auto bar = ui::new9Spr("#common/scrollBar.png");
        bar->setAnchorPoint(isVertical() ? anchor::TOP_RIGHT : anchor::BOTTOM_LEFT);
        scrollBar_ = addChild(std::move(bar), 1);
    }
    setTouchHandler({.began = [this](const Touch&) { return press(); },
                     .moved = [this](const Touch& touch) { drag(touch); },
                     .ended = [this](const Touch&) { letGo(); },
                     .cancelled = [this](const Touch&) { letGo(); },
                     .wheel = [this](float notches) { return turnWheel(notches); },
                     .watchesChildren = true});
    refit();
}

Node& ScrollView::adoptContent(std::unique_ptr<Node> content) {
    container_.removeAllChildren();
    Node& added = container_.addChild(std::move(content));
    // The cast holds because the constructor makes `container_` as a Container.
    static_cast<Container&>(container_).hold(added);
    scrollToTop();
    return added;
}

float ScrollView::getMaxOffset() const {
    return std::max(0.f, lengthOf(container_.getContentSize()) - getViewLength());
}

float ScrollView::clamped(float offset) const {
    return std::clamp(offset, 0.f, getMaxOffset());
}

void ScrollView::scrollTo(float offset, bool animated) {
    if (animated) {
        target_ = clamped(offset);
        scheduleUpdate();
    } else {
        // A glide still under way would otherwise pull the view off the new offset in the next
        // update.
        target_.reset();
        setOffset(clamped(offset));
    }
}

// Node y grows upwards but offsets grow downwards: in a container 1000 high, a node whose top is
// at 800 begins at 200.
std::pair<float, float> ScrollView::spanOf(const Node& node) const {
    const Rect box = container_.getWorldTransform().inverse().bounds(node.getWorldBox());
    const float begin = isVertical() ? container_.getHeight() - box.top() : box.x;
    return {begin, begin + lengthOf(box.size())};
}

void ScrollView::reveal(const Node& node, bool animated) {
    const auto [begin, end] = spanOf(node);
    revealSpan(begin, end, animated);
}

void ScrollView::scrollToStartOf(const Node& node) {
    scrollTo(spanOf(node).first);
}

void ScrollView::revealSpan(float begin, float end, bool animated) {
    // Before the view has a size nothing is known to be out of sight.
    if (getViewLength() > 0) scrollTo(std::min(begin, std::max(offset_, end - getViewLength())), animated);
}

// Runs after the view or content changes size. During a drag the offset may stay past the end, by
// at most half a view; otherwise it is brought back into range.
void ScrollView::refit() {
    if (target_) target_ = clamped(*target_);
    setOffset(dragging_ ? std::min(offset_, getMaxOffset() + getViewLength() / 2) : clamped(offset_));
}

// Repositions and calls onScroll even for an unchanged offset, since a resize also comes through
// here; `scrolled` fires only on a real change. The container sits on whole points while `offset_`
// keeps its fraction, so slow movement is not lost to rounding.
void ScrollView::setOffset(float offset) {
    const bool moved = offset != offset_;
    offset_ = offset;
    const float whole = std::round(offset);
    container_.setPosition(isVertical() ? Vec2(0, getHeight() + whole) : Vec2(-whole, getHeight()));
    placeScrollBar();
    onScroll();
    if (moved) scrolled.emit();
}

void ScrollView::placeScrollBar() {
    if (!scrollBar_) return;
    const float view = getViewLength();
    const float range = getMaxOffset();
    scrollBar_->setVisible(range > 0);
    if (range <= 0) return;
    // A view of 300 over content of 1000 gives a bar of 90; at offset 350, half of the 700 range,
    // it starts at 105. The clamped offset keeps the bar inside the view during overscroll.
    const float length = std::max(MIN_BAR_LENGTH, view * view / (view + range));
    const float start = (view - length) * clamped(offset_) / range;
    scrollBar_->setContentSize(isVertical() ? Size(BAR_THICKNESS, length) : Size(length, BAR_THICKNESS));
    scrollBar_->setPosition(isVertical() ? Vec2(getWidth(), view - start) : Vec2(start, 0));
}

Vec2 ScrollView::alongAndAcross(Vec2 from, Vec2 to) const {
    const Vec2 way = convertToNodeSpace(to) - convertToNodeSpace(from);
    // Signs are chosen so that a positive movement raises the offset: the pointer going up in a
    // vertical view, left in a horizontal one.
    return isVertical() ? Vec2(way.y, way.x) : Vec2(-way.x, way.y);
}

// Catching a glide that is far from its target counts as a drag at once, without the threshold.
// Near its target the glide simply runs on.
bool ScrollView::press() {
    velocity_ = draggedThisFrame_ = 0;
    dragging_ = target_ && std::abs(*target_ - offset_) > CATCH_DISTANCE;
    if (dragging_) {
        target_.reset();
        Stage::getInstance().captureTouch(*this);
    }
    return true;
}

void ScrollView::drag(const Touch& touch) {
    if (!dragging_) {
        // A drag across the view, or in one that has nothing to scroll, is left to the view around it.
        const Vec2 way = alongAndAcross(touch.start, touch.location);
        if (std::abs(way.x) < std::max(DRAG_THRESHOLD, std::abs(way.y)) || getMaxOffset() <= 0) return;
        dragging_ = true;
        target_.reset();
        scheduleUpdate();
        Stage::getInstance().captureTouch(*this);
    }
    const float step = alongAndAcross(touch.previous, touch.location).x;
    draggedThisFrame_ += step;
    // Only the part of the step beyond the range is damped: with a maximum of 700, a step of 30
    // from 690 gives 10 in full and 20 at 0.4, ending at 708.
    const float inside = clamped(offset_ + step) - clamped(offset_);
    setOffset(offset_ + inside + (step - inside) * OVERSCROLL_DRAG);
}

void ScrollView::letGo() {
    // A press that never became a drag ends here, leaving any glide alone.
    if (!std::exchange(dragging_, false)) return;
    const float velocity = std::clamp(velocity_, -MAX_VELOCITY, MAX_VELOCITY);
    // scrollTo clamps the resting place, so a view released past its end glides back even without
    // velocity.
    scrollTo(restingOffset(std::abs(velocity) < MIN_FLING_VELOCITY ? 0 : velocity), true);
}

float ScrollView::restingOffset(float velocity) const {
    return offset_ + velocity / GLIDE_RATE;
}

// Returns false when there is nothing to scroll. Part of a notch counts as a whole one, and steps
// add to the pending target: two quick notches of -1 from 100 aim at 160, then 220.
bool ScrollView::turnWheel(float notches) {
    if (getMaxOffset() <= 0) return false;
    if (!dragging_)
        scrollTo(target_.value_or(offset_) - std::copysign(std::ceil(std::abs(notches)), notches) * wheelStep(), true);
    return true;
}

void ScrollView::update(float dt) {
    if (dragging_) {
        // Smooths the speed over frames: at 60 frames a second each one counts for a third. The
        // distance is reset each time, so a finger held still before release lets the velocity
        // fade.
        if (dt > 0) velocity_ = std::lerp(velocity_, std::exchange(draggedThisFrame_, 0) / dt, std::min(1.f, dt * 20));
    } else if (!target_) {
        unscheduleUpdate();
    } else if (const float left = (*target_ - offset_) * std::exp(-GLIDE_RATE * dt); std::abs(left) > 1) {
        setOffset(*target_ - left);
    } else {
        // Within one point the view lands exactly and the target is cleared, so the next update
        // can unschedule itself.
        scrollTo(*target_);
    }
}

namespace ui {

std::unique_ptr<ScrollView> newScrollview(const ScrollOptions& options) {
    return Node::make<ScrollView>(options);
}

std::unique_ptr<ScrollView> newScrollview(std::unique_ptr<Node> content, const ScrollOptions& options) {
    auto view = newScrollview(options);
    view->setContent(std::move(content));
    return view;
}

}  // namespace ui
