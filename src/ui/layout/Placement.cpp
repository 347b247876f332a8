/*
 * Turns one line of a layout into a `Placement` and applies it to a node. `parse` cuts the line
 * into words and sorts each by its form into a field, so their order is free and a later word
 * overrides an earlier one for the same field. Fields that no word sets stay empty, and `applyTo`
 * then leaves the node's own value alone. Shares of the parent are kept as percentages and worked
 * out only when a parent size is given.
 */
#include "ui/layout/Placement.h"

#include <stdexcept>

#include "base/Containers.h"
#include "base/Text.h"
#include "ui/basics/Colors.h"

namespace {

constexpr std::pair<std::string_view, Vec2> ANCHORS[] = {
    {"top-left", anchor::TOP_LEFT},
    {"top", anchor::TOP},
    {"top-right", anchor::TOP_RIGHT},
    {"left", anchor::LEFT},
    {"center", anchor::CENTER},
    {"right", anchor::RIGHT},
    {"bottom-left", anchor::BOTTOM_LEFT},
    {"bottom", anchor::BOTTOM},
    {"bottom-right", anchor::BOTTOM_RIGHT},
};

// Never returns, so callers may go on after it as if their check had passed.
[[noreturn]] void refuse(std::string_view word) {
    throw std::runtime_error("cannot read '" + std::string(word) + "'");
}

template <class T>
T required(std::optional<T> value, std::string_view word) {
    if (!value) refuse(word);
    return *value;
}

float numberOf(std::string_view word) {
    // A leading plus is dropped, as in the "+20" left over from "100%+20", while an error still
    // names the word as it was written.
    return static_cast<float>(required(text::toReal(word.starts_with('+') ? word.substr(1) : word), word));
}

// "100%-20" splits at the sign into 100 percent and -20 points, which within a width of 300 gives
// 280. Without a sign the whole word is points.
Length lengthOf(std::string_view word) {
    const size_t sign = word.find('%');
    if (sign == word.npos) return {.points = numberOf(word)};
    const auto rest = word.substr(sign + 1);
    return {numberOf(word.substr(0, sign)), rest.empty() ? 0 : numberOf(rest)};
}

std::pair<Length, Length> pairOf(std::string_view word, char separator) {
    const size_t middle = word.find(separator);
    if (middle == word.npos) refuse(word);
    return {lengthOf(word.substr(0, middle)), lengthOf(word.substr(middle + 1))};
}

/// Splits at blanks, except between single quotes, which are dropped.
std::vector<std::string> wordsOf(std::string_view line) {
    // Starts with one empty word so that `back` is valid from the first character. The line
    // text='Good day' z=2 gives two words, "text=Good day" and "z=2"; a quote left open takes in
    // the rest of the line.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (const char character : line) {
        if (character == '\'') {
            quoted = !quoted;
        } else if (character == ' ' && !quoted) {
            words.emplace_back();
        } else {
            words.back() += character;
        }
    }
    // Blanks in a row, or at either end, leave empty words behind.
    std::erase(words, "");
    return words;
}

TextAlign alignOf(std::string_view word) {
    if (word == "left") return TextAlign::Left;
    if (word == "center") return TextAlign::Center;
    if (word != "right") refuse(word);
    return TextAlign::Right;
}

// Whole numbers are cut toward zero, so "font=24.6" gives 24. An unknown key throws rather than
// being passed over.
void readOption(Placement& placement, std::string_view key, const std::string& value) {
    if (key == "align")
        placement.align = alignOf(value);
    else if (key == "z")
        placement.z = static_cast<int>(numberOf(value));
    else if (key == "scale")
        placement.scale = numberOf(value);
    else if (key == "turn")
        placement.rotation = numberOf(value);
    else if (key == "font")
        placement.fontSize = static_cast<int>(numberOf(value));
    else if (key == "color")
        placement.color = required(ui::findColor(value), value);
    else if (key == "picture")
        placement.picture = value;
    else if (key == "text")
        placement.text = value;
    else
        refuse(key);
}

void readWord(Placement& placement, const std::string& word) {
    // Options are tested first, since their values may hold a comma or an "x", as "text=a,b" does.
    // Only the first equals sign splits, so "text=a=b" keeps "a=b" as its value.
    if (const size_t equals = word.find('='); equals != word.npos) {
        readOption(placement, word.substr(0, equals), word.substr(equals + 1));
    } else if (const auto* named = findIf(ANCHORS, [&](const auto& entry) { return entry.first == word; })) {
        placement.anchor = named->second;
    } else if (word == "outline") {
        placement.outline = true;
    } else if (word == "hidden") {
        placement.hidden = true;
    } else if (text::contains(word, ",")) {
        std::tie(placement.x, placement.y) = pairOf(word, ',');
    } else {
        // What matches nothing else must be a size, so a misspelt word without an "x" is refused
        // here. Width and height are set together, which lets `applyTo` test the width alone.
        std::tie(placement.width, placement.height) = pairOf(word, 'x');
    }
}

TextAlign alignAt(Vec2 anchorPoint) {
    if (anchorPoint.x == 0) return TextAlign::Left;
    return anchorPoint.x == 1 ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

// Writes the form that `lengthOf` reads: 100 percent with -20 points gives "100%-20", the minus
// coming from the number itself, and 50 percent with no points gives "50%".
std::string Length::toString() const {
    if (percent == 0) return text::number(points);
    return text::number(percent) + (points > 0 ? "%+" : "%") + (points == 0 ? "" : text::number(points));
}

Placement Placement::parse(std::string_view line) {
    Placement placement;
    for (const auto& word : wordsOf(line)) readWord(placement, word);
    return placement;
}

Size Placement::sizeWithin(Size parent) const {
    return {width ? width->within(parent.width) : 0, height ? height->within(parent.height) : 0};
}

// An outline can only be added: a line without one keeps whatever the style has.
TextStyle Placement::restyled(TextStyle style) const {
    style.fontSize = fontSize.value_or(style.fontSize);
    style.color = color.value_or(style.color);
    if (outline) {
        style.outline = 1;
        style.outlineColor = ui::color::outline;
    }
    return style;
}

void Placement::applyTo(Node& node, Size parent) const {
    node.setPosition(x.within(parent.width), y.within(parent.height));
    // Set before the alignment is worked out below, which falls back on the node's anchor: a text
    // anchored at its left edge aligns left.
    if (anchor) node.setAnchorPoint(*anchor);
    if (z) node.setZOrder(*z);
    if (scale) node.setScale(*scale);
    if (rotation) node.setRotation(*rotation);
    if (hidden) node.setVisible(false);

    const Size size = sizeWithin(parent);
    const TextAlign textAlign = align.value_or(alignAt(node.getAnchorPoint()));
    // Asked before `Label`, so a node that is both takes its placement through its own
    // `applyPlacement`.
    if (auto* widget = dynamic_cast<TextWidget*>(&node)) {
        widget->applyPlacement(*this, size, textAlign);
    } else if (auto* label = dynamic_cast<Label*>(&node)) {
        TextStyle style = restyled(label->getStyle());
        style.align = textAlign;
        // Without a size in the line, the label keeps the line width and height of its style.
        if (width) std::tie(style.width, style.height) = std::pair(size.width, size.height);
        label->setStyle(style);
    } else if (width) {
        // A side that comes to 0 or less keeps the node's own: "200x0" sets the width to 200 and
        // leaves the height.
        node.setContentSize(size.width > 0 ? size.width : node.getWidth(),
                            size.height > 0 ? size.height : node.getHeight());
    }
}
