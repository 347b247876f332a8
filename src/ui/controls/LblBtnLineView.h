#pragma once

#include "ui/controls/UIButton.h"

class ColorLayer;

struct LblBtnLineOptions {
    std::string text;
    int fontSize = 18;
    Color color = ui::color::green;
    Color lineColor{9, 227, 53};
    std::function<void()> onClick;
};

/// A link inside a panel: words with a line of its own colour under them, anchored at the bottom left.
class LblBtnLineView : public Node {
public:
    explicit LblBtnLineView(LblBtnLineOptions options = {});

    /// These two leave the line and the touch area as they are.
    void setString(std::string text) { label_.setString(std::move(text)); }
    void setFontSize(int fontSize) { label_.setFontSize(fontSize); }
    /// Also redraws the line, as wide as the words are now.
    void setColor(Color color, Color lineColor);
    void setVisible2(bool shown);

    /// The callback is dropped when the widget leaves the screen.
    void setBtnCallBack(std::function<void()> onClick) { button_.onClick(std::move(onClick)); }
    void simulateClick() { button_.simulateClick(); }

protected:
    void onExit() override { setBtnCallBack({}); }

private:
    void drawLine(Color color);

    UIButton& button_;
    Label& label_;
    ColorLayer& line_;
};
