/*
 * Keeps a log's nodes in a queue, oldest first, each with the span it takes up, and lays them out
 * downwards from the top edge. New nodes arrive at once or in a batch on the next update, and both
 * ways end in append, which drops or grows.
 */
#include "ui/lists/LabelContentUtil.h"

#include "ui/basics/Nodes.h"

void LabelContentUtil::setSize(Size size) {
    maxHeight_ = std::max(maxHeight_, size.height);
    setContentSize(size);
    arrange();
}

void LabelContentUtil::setMaxHeight(float height) {
    if (height >= getHeight()) maxHeight_ = height;
}

float LabelContentUtil::getRealContentHeight() const {
    float height = 0;
    for (const Line& line : lines_) height += line.span;
    return height;
}

void LabelContentUtil::append(Node& node) {
    node.setAnchorPoint(anchor::BOTTOM_LEFT);
    lines_.push_back({node, gap_ + node.getHeight()});
    // At a height and maximum of 200, lines of 230 in all drop whole lines from the front until at
    // least 30 is covered; a negative distance drops none.
    if (getHeight() >= maxHeight_) dropOldest(getRealContentHeight() - getHeight());
    setHeight(std::max(getHeight(), getRealContentHeight()));
}

void LabelContentUtil::addLater(Maker make) {
    if (waiting_.empty()) {
        scheduleUpdate([this](float) {
            // Unscheduled first, so that a maker that calls addLater can schedule the next batch
            // without having it cancelled here.
            unscheduleUpdate();
            addWaiting();
        });
    }
    waiting_.push_back(std::move(make));
}

void LabelContentUtil::addWaiting() {
    std::vector<std::unique_ptr<Node>> made;  // newest first
    float height = 0;
    const auto waiting = std::exchange(waiting_, {});
    for (auto make = waiting.rbegin(); make != waiting.rend() && (made.empty() || height < maxHeight_); ++make) {
        made.push_back((*make)());
        height += gap_ + made.back()->getHeight();
    }
    for (auto node = made.rbegin(); node != made.rend(); ++node) addNode(std::move(*node));
    if (onAdded_) onAdded_();
}

void LabelContentUtil::dropOldest(float distance) {
    for (; distance > 0 && !lines_.empty(); lines_.pop_front()) {
        distance -= lines_.front().span;
        ui::removeSelf(lines_.front().node);
    }
    arrange();
}

void LabelContentUtil::arrange() {
    float y = getHeight();
    for (const Line& line : lines_) {
        y -= line.span;
        if (line.node) line.node->setPosition(0, y);
    }
}
