#pragma once

#include "config/CellValues.h"
#include "ui/windows/BasePanel.h"

/// The window from which an activity's map is entered: its terms, its main rewards and the button. A derived view
/// fills it in `build`; the places are those of the layout `ActivityEntryView`.
class ActivityEntryView : public BasePanel {
public:
    ActivityEntryView() : BasePanel({.layout = "ActivityEntryView"}) {}

protected:
    /// A line of the introduction, below the one before. The value may take several lines; any text that is not markup
    /// shows as it is.
    HtmlLabel& addTerm(const std::string& caption, const HtmlUtil::Content& value, Color color);
    void showRewards(const std::vector<config::Item>& items);
    void placeEnterButton(std::function<void()> onEnter);
    /// Left of the enter button, which must be there and makes room.
    void placeSecondButton(std::string caption, std::function<void()> onClick);
    void placeHelpButton(int64_t gameDescId);
};
