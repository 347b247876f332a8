#pragma once

#include "engine/Label.h"
#include "ui/basics/Colors.h"

namespace ui {

inline constexpr int FONT_SIZE = 22;

std::unique_ptr<Label> newLabel(std::string text = {}, int fontSize = FONT_SIZE, Color color = color::def1);
std::unique_ptr<Label> newLabel(std::string text, const TextStyle& style);
/// With a dark outline, for text over a picture.
std::unique_ptr<Label> newStrokeLabel(std::string text, int fontSize = FONT_SIZE, Color color = color::caption);
std::unique_ptr<Label> newGradientLabel(std::string text, int fontSize, Color top, Color bottom);
/// In the colour or gradient of an item grade.
std::unique_ptr<Label> newLabelViaGoodsColor(std::string text, int fontSize, int64_t grade);
void setGoodsColor(Label& label, int64_t grade);
/// A number drawn from a digit strip: `newLabelAtlas("120", {"number/power.png"})`.
std::unique_ptr<DigitLabel> newLabelAtlas(std::string text, DigitStrip strip);
/// A heading on a band, anchored at its centre.
std::unique_ptr<Node> newBiaoTiFrame(std::string text, float width = 240,
                                     std::string_view picture = "#common/smalltitlebg.png");

/// Scales a label down, never up, so that it is at most `width` wide.
void shrinkToFit(Node& label, float width);

}  // namespace ui
