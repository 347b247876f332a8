/*
 * Builds text nodes and hands them to the caller as owner. The plain, stroked and gradient makers
 * differ only in the style they pass on and end in `Label::create`, while digit strips go to
 * `DigitLabel::create`. A grade label starts in the default colour and is then recoloured by
 * `setGoodsColor`.
 */
#include "ui/text/Labels.h"

#include "ui/basics/Nodes.h"

namespace ui {

std::unique_ptr<Label> newLabel(std::string text, int fontSize, Color color) {
    return Label::create(std::move(text), fontSize, color);
}

std::unique_ptr<Label> newLabel(std::string text, const TextStyle& style) {
    return Label::create(std::move(text), style);
}

std::unique_ptr<Label> newStrokeLabel(std::string text, int fontSize, Color color) {
    return newLabel(std::move(text),
                    {.fontSize = fontSize, .color = color, .outline = 1, .outlineColor = color::outline});
}

std::unique_ptr<Label> newGradientLabel(std::string text, int fontSize, Color top, Color bottom) {
    return newLabel(std::move(text), {.fontSize = fontSize, .color = top, .gradientTo = bottom});
}

std::unique_ptr<Label> newLabelViaGoodsColor(std::string text, int fontSize, int64_t grade) {
    auto label = newLabel(std::move(text), fontSize);
    setGoodsColor(*label, grade);
    return label;
}

void setGoodsColor(Label& label, int64_t grade) {
    const auto colors = findGradeColors(grade);
    // A gradient needs both ends, so a grade without a second colour or without an entry gets one
    // flat colour.
    if (colors && colors->end) {
        label.setGradient(colors->start, *colors->end);
    } else {
        label.setTextColor(goodsColor(grade));
    }
}

std::unique_ptr<DigitLabel> newLabelAtlas(std::string text, DigitStrip strip) {
    return DigitLabel::create(std::move(text), std::move(strip));
}

std::unique_ptr<Node> newBiaoTiFrame(std::string text, float width, std::string_view picture) {
    constexpr float HEIGHT = 36;
    auto band = new9Spr(picture, {width, HEIGHT});
    addCentered(*band, newStrokeLabel(std::move(text), FONT_SIZE, color::def));
    return band;
}

void shrinkToFit(Node& label, float width) {
    // A width of 0 or less means no limit. A label measuring 200 with a limit of 150 is scaled to
    // 0.75.
    label.setScale(width > 0 && label.getWidth() > width ? width / label.getWidth() : 1);
}

}  // namespace ui
