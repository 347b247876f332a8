/*
 * Draws boxes that a tap flips, and groups of them in which one stays chosen. A box flips itself
 * first and then reports; in a group that report goes to `choose`, which sets every box again from
 * the index and passes on only a real change.
 */
#include "ui/controls/CheckBox.h"

CheckBox::CheckBox(CheckBoxOptions options)
    : Stack({.direction = ui::Direction::Horizontal, .gap = options.label.empty() ? 0.f : 6.f, .align = 0.5f}),
      options_(std::move(options)),
      box_(addItem(ui::newSpr({}))),
      label_(addItem(ui::newLabel(options_.label, options_.fontSize, options_.color))) {
    setAnchorPoint(anchor::CENTER);
    setSelected(options_.selected);
    ui::onTap(*this, [this] {
        // The flip comes before the report, so `onChange` already sees the new state.
        setSelected(!isSelected());
        if (options_.onChange) options_.onChange(isSelected());
    });
}

void CheckBox::setSelected(bool selected) {
    options_.selected = selected;
    box_.setPicture(selected ? options_.onPicture : options_.offPicture);
}

void CheckBox::applyPlacement(const Placement& placement, Size, TextAlign) {
    label_.setStyle(placement.restyled(label_.getStyle()));
}

RadioGroup::RadioGroup(RadioGroupOptions options) : Stack(options.arrangement), onSelect_(std::move(options.onSelect)) {
    for (auto& label : options.labels) {
        // Counted from 1, which leaves 0 free to mean that none is chosen.
        const int index = static_cast<int>(boxes_.size()) + 1;
        boxes_.push_back(&addItem(ui::newRadioButton({.label = std::move(label),
                                                      .onChange = [this, index](bool) { choose(index); },
                                                      .fontSize = options.fontSize})));
    }
    setSelectedIndex(options.selected);
}

void RadioGroup::setSelectedIndex(int index) {
    selected_ = index;
    // Index 2 of three boxes sets off, on, off; an index that matches no box clears them all.
    for (int i = 1; CheckBox * box : boxes_) box->setSelected(i++ == index);
}

void RadioGroup::choose(int index) {
    // Compared before `setSelectedIndex` overwrites `selected_`. A tap on the chosen box has just
    // switched that box off, so the boxes are set again even when nothing changed.
    const bool changed = index != selected_;
    setSelectedIndex(index);
    if (changed && onSelect_) onSelect_(index);
}

namespace ui {

std::unique_ptr<CheckBox> newCheckBoxButton(CheckBoxOptions options) {
    return Node::make<CheckBox>(std::move(options));
}

std::unique_ptr<CheckBox> newRadioButton(CheckBoxOptions options) {
    options.offPicture = "#common/checkBtn4.png";
    options.onPicture = "#common/checkBtn3.png";
    return newCheckBoxButton(std::move(options));
}

std::unique_ptr<RadioGroup> newButtonGroup(RadioGroupOptions options) {
    return Node::make<RadioGroup>(std::move(options));
}

}  // namespace ui
