/*
 * Shows a tappable text with a thin line beneath. The label sits inside the button while the line
 * is a child of the view itself, so a change to the words must be followed by `drawLine` for the
 * line to fit them.
 */
#include "ui/controls/LblBtnLineView.h"

#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"

LblBtnLineView::LblBtnLineView(LblBtnLineOptions options)
    : button_(addChild(ui::newButton({.onClick = std::move(options.onClick)}))),
      label_(button_.addChild(ui::newStrokeLabel(std::move(options.text), options.fontSize, options.color))),
      line_(addChild(ui::newLayer(options.lineColor, {}))) {
    // The order matters: the words give the view its size, the button takes that size, and both
    // centres are read from it.
    setContentSize(label_.getContentSize());
    button_.setContentSize(getContentSize());
    button_.setPosition(getCenter());
    label_.setPosition(getCenter());
    drawLine(options.lineColor);
}

void LblBtnLineView::setColor(Color color, Color lineColor) {
    label_.setTextColor(color);
    drawLine(lineColor);
}

void LblBtnLineView::setVisible2(bool shown) {
    setVisible(shown);
    button_.setVisibleEnable(shown);
}

void LblBtnLineView::drawLine(Color color) {
    line_.setFill(color);
    line_.setContentSize(label_.getWidth(), 1);
    line_.setPositionX(label_.getBoundingBox().x);
}
