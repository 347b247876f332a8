/*
 * Puts texts and pictures side by side in a horizontal stack and lets callers change one part by
 * its number. `labels_` runs parallel to `parts_`, with null where a picture stands, so an index
 * is valid in both. `ConditionLabel` builds on this with a caption and a value whose text and
 * colour change together through `show`.
 */
#include "ui/text/MultiLabel.h"

MultiLabel::MultiLabel(std::vector<LabelPart> parts, const MultiLabelOptions& options)
    : Stack({.direction = ui::Direction::Horizontal, .gap = options.gap, .align = 0.5f}),
      parts_(std::move(parts)),
      defaultPart_(options.defaultPart > 0 ? options.defaultPart : static_cast<int>(parts_.size())) {
    setAnchorPoint(anchor::CENTER);
    for (const auto& part : parts_) {
        if (part.picture.empty()) {
            const int fontSize = part.fontSize > 0 ? part.fontSize : options.fontSize;
            labels_.push_back(&addItem(ui::newLabel(part.text, fontSize, part.color.value_or(options.color))));
        } else {
            addItem(ui::newSpr(part.picture));
            labels_.push_back(nullptr);
        }
    }
}

void MultiLabel::setString(std::string text, int part) {
    getPart(part).setString(std::move(text));
}

void MultiLabel::setTextColor(Color color, int part) {
    getPart(part).setTextColor(color);
}

Label& MultiLabel::getPart(int part) const {
    // With three parts, 0 means part 3 and so index 2, unless the options name another default. A
    // number past the end throws from `at`, as does any call on a label without parts.
    Label* label = labels_.at((part > 0 ? part : defaultPart_) - 1);
    if (!label) throw std::out_of_range("this part of the label is a picture");
    return *label;
}

std::string MultiLabel::getString() const {
    std::string whole;
    for (const Label* label : labels_) {
        if (label) whole += label->getString();
    }
    return whole;
}

void MultiLabel::applyPlacement(const Placement& placement, Size, TextAlign) {
    for (size_t i = 0; i < labels_.size(); ++i) {
        if (!labels_[i]) continue;
        const TextStyle own = labels_[i]->getStyle();
        TextStyle style = placement.restyled(own);
        // What a part set for itself outlasts the placement. The colour is taken from the label as
        // it is now, so a later `setTextColor` on such a part is kept too.
        if (parts_[i].color) style.color = own.color;
        if (parts_[i].fontSize > 0) style.fontSize = own.fontSize;
        labels_[i]->setStyle(style);
    }
}

ConditionLabel::ConditionLabel(std::string caption, const MultiLabelOptions& options)
    : MultiLabel({{std::move(caption)}, {"", ui::metColor(false)}}, options) {}

void ConditionLabel::show(std::string value, bool met) {
    met_ = met;
    setString(std::move(value));
    setTextColor(ui::metColor(met));
}

void ConditionLabel::showCount(int64_t held, int64_t needed) {
    // Equal counts are enough: 5 of 5 is met, and so is 0 of 0.
    show(std::to_string(held) + "/" + std::to_string(needed), held >= needed);
}

namespace ui {

std::unique_ptr<MultiLabel> newMultiLabel(std::vector<LabelPart> parts, const MultiLabelOptions& options) {
    return Node::make<MultiLabel>(std::move(parts), options);
}

std::unique_ptr<MultiLabel> newValueLabel(std::string caption, std::string value, Color valueColor) {
    return newMultiLabel({{std::move(caption)}, {std::move(value), valueColor}});
}

std::unique_ptr<ConditionLabel> newConditionLabel(std::string caption, std::string value, bool met) {
    auto label = Node::make<ConditionLabel>(std::move(caption));
    label->show(std::move(value), met);
    return label;
}

}  // namespace ui
