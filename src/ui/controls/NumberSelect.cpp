/*
 * Lets the player pick a whole number within a range. The step buttons, the field and the optional
 * "最大" button all go through `choose`, which clamps, asks `isAvailable` and reports, while
 * `setValue` stores and shows a number silently. The value lives in `options_.value`; the field is
 * only its display.
 */
#include "ui/controls/NumberSelect.h"

#include "base/Text.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/EditBox.h"

namespace {
// Fifteen digits stay far below the limit of `int64_t`, so a typed count can't overflow.
constexpr int MAX_DIGITS = 15;
constexpr float FIELD_HEIGHT = 40;
}  // namespace

NumberSelect::NumberSelect(NumberSelectOptions options)
    : Stack({.direction = ui::Direction::Horizontal, .gap = 6, .align = 0.5f}), options_(std::move(options)) {
    setAnchorPoint(anchor::CENTER);
    addItem(ui::newSubButton([this] { choose(getValue() - 1); })).setName("minus");
    field_ = &addItem(ui::newEditBox({.size = {options_.fieldWidth, FIELD_HEIGHT},
                                      .maxLength = MAX_DIGITS,
                                      .digitsOnly = true,
                                      .centered = true,
                                      .onBegan =
                                          [this] {
                                              if (options_.onEditBegan) options_.onEditBegan();
                                          },
                                      .onEnded =
                                          [this](const std::string& typed) {
                                              // An emptied field counts as 0, which `choose` then
                                              // raises to `min`: with the default range it becomes
                                              // 1.
                                              choose(text::toInt(typed).value_or(0));
                                              if (options_.onEditEnded) options_.onEditEnded();
                                          }}));
    field_->setName("number");
    addItem(ui::newAddButton([this] { choose(getValue() + 1); })).setName("plus");
    if (options_.maxButton)
        addItem(ui::newYellow3Button("最大",
                                     [this] { choose(options_.mostWanted ? options_.mostWanted() : options_.max); }));
    // Comes last because it writes to `field_`; it also brings a starting value outside the range
    // into it.
    setValue(options_.value);
}

void NumberSelect::setValue(int64_t value) {
    options_.value = clamped(value);
    field_->setString(std::to_string(options_.value));
}

int64_t NumberSelect::clamped(int64_t value) const {
    // The lower bound is applied last, so it wins when `max` falls below `min`: with 1 and 0 the
    // result is 1. `std::clamp` doesn't allow such bounds.
    return std::max(options_.min, std::min(value, options_.max));
}

void NumberSelect::choose(int64_t wanted) {
    wanted = clamped(wanted);
    // `isAvailable` is asked only about a clamped value that differs from the present one, so
    // pressing "+" at `max` neither asks nor reports.
    const bool changes = wanted != getValue() && (!options_.isAvailable || options_.isAvailable(wanted));
    // Set even when refused, since the field may still hold what was typed. With a value of 5 and
    // a `max` of 10, typing 50 shows 10 if that is available, or else 5 again.
    setValue(changes ? wanted : getValue());
    if (changes && options_.onChange) options_.onChange(wanted);
}

std::unique_ptr<NumberSelect> ui::newNumberSelect(NumberSelectOptions options) {
    return Node::make<NumberSelect>(std::move(options));
}
