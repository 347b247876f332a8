/*
 * Shows rich text in a scroll view whose window is shortened to whole lines when the text is
 * longer than its box. The box is remembered apart from the window, so a later text is measured
 * against the full box again.
 */
#include "ui/lists/ScrollText.h"

namespace {
constexpr float ROOM_FOR_BAR = 12;
}

ScrollText::ScrollText(Markup markup, HtmlLabelOptions options)
    : ScrollView({.scrollBar = true}), label_(setContent(ui::newHtmlLabel(std::move(markup), std::move(options)))) {}

void ScrollText::setString(Markup markup) {
    label_.setString(std::move(markup));
    fitWholeLines();
    scrollToTop();
}

void ScrollText::applyPlacement(const Placement& placement, Size size, TextAlign) {
    looks_ = placement;
    box_ = size;
    laidOutWidth_.reset();
    setContentSize(size);
    // An unchanged width need not have led to a new layout in onResize, yet the looks may differ.
    if (laidOutWidth_ != getWidth()) layOutLabel();
    fitWholeLines();
}

void ScrollText::fitWholeLines() {
    if (box_.height <= 0) return;
    // With the anchor halfway up, scale 1 and y 200, cutting 100 to 90 moves y to 205, so the top
    // stays at 250.
    const float rise = (1 - getAnchorPoint().y) * getScaleY();
    const float top = getPositionY() + rise * getHeight();
    const float whole = label_.getHeight() > box_.height ? label_.wholeLinesWithin(box_.height) : 0;
    setContentSize({box_.width, whole > 0 ? whole : box_.height});
    setPositionY(top - rise * getHeight());
}

void ScrollText::layOutLabel() {
    laidOutWidth_ = getWidth();
    label_.applyPlacement(looks_, {getWidth() - ROOM_FOR_BAR, 0}, looks_.align.value_or(TextAlign::Left));
}

void ScrollText::onResize() {
    // Cutting the window to whole lines changes only its height, which leaves the lines as they are.
    if (laidOutWidth_ != getWidth()) layOutLabel();
    ScrollView::onResize();
}

std::unique_ptr<ScrollText> ui::newScrollText(Markup markup, HtmlLabelOptions options) {
    return Node::make<ScrollText>(std::move(markup), std::move(options));
}
