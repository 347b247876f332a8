#pragma once

#include <optional>

#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"

/// A rich text that scrolls when it is longer than its box. Then its window ends under the last line that the box
/// holds whole, so that neither at the top nor at the end does its edge cut a line through its characters.
class ScrollText : public ScrollView, public TextWidget {
public:
    explicit ScrollText(Markup markup = {}, HtmlLabelOptions options = {});

    /// Also scrolls to the top.
    void setString(Markup markup);
    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

protected:
    void onResize() override;

private:
    /// Cuts the window to whole lines of the box, keeping its top where it stands.
    void fitWholeLines();
    void layOutLabel();

    HtmlLabel& label_;
    Placement looks_;
    Size box_;
    std::optional<float> laidOutWidth_;
};

namespace ui {
std::unique_ptr<ScrollText> newScrollText(Markup markup = {}, HtmlLabelOptions options = {});
}
