#include "ui/lists/ScrollText.h"

namespace {
constexpr float ROOM_FOR_BAR = 12;
}

ScrollText::ScrollText(Markup markup, HtmlLabelOptions options)
    : ScrollView({.scrollBar = true}), label_(setContent(ui::newHtmlLabel(std::move(markup), std::move(options)))) {}

void ScrollText::setString(Markup markup) {
    label_.setString(std::move(markup));
    scrollToTop();
}

void ScrollText::applyPlacement(const Placement& placement, Size size, TextAlign) {
    looks_ = placement;
    setContentSize(size);
}

void ScrollText::onResize() {
    label_.applyPlacement(looks_, {getWidth() - ROOM_FOR_BAR, 0}, looks_.align.value_or(TextAlign::Left));
    ScrollView::onResize();
}

std::unique_ptr<ScrollText> ui::newScrollText(Markup markup, HtmlLabelOptions options) {
    return Node::make<ScrollText>(std::move(markup), std::move(options));
}
