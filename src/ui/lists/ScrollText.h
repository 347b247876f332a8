#pragma once

#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"

/// A rich text that scrolls when it is longer than its box.
class ScrollText : public ScrollView, public TextWidget {
public:
    explicit ScrollText(std::string markup = {}, HtmlLabelOptions options = {});

    /// Also scrolls to the top.
    void setString(std::string markup);
    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

protected:
    void onResize() override;

private:
    HtmlLabel& label_;
    Placement looks_;
};

namespace ui {
std::unique_ptr<ScrollText> newScrollText(std::string markup = {}, HtmlLabelOptions options = {});
}
