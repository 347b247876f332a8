#pragma once

#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"

/// A rich text that scrolls when it is longer than its box.
class ScrollText : public ScrollView, public TextWidget {
public:
    explicit ScrollText(Markup markup = {}, HtmlLabelOptions options = {});

    /// Also scrolls to the top.
    void setString(Markup markup);
    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

protected:
    void onResize() override;

private:
    HtmlLabel& label_;
    Placement looks_;
};

namespace ui {
std::unique_ptr<ScrollText> newScrollText(Markup markup = {}, HtmlLabelOptions options = {});
}
