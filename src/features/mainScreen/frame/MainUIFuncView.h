#pragma once

#include "features/mainScreen/frame/BottomFuncEntry.h"
#include "features/mainScreen/frame/FunctionBar.h"

/// The function buttons as a row along the bottom, with the menu's arrow and the contact line. It is for a frame that
/// has no menu at its right edge; neither of the two present frames places it.
class MainUIFuncView : public FunctionBar {
public:
    explicit MainUIFuncView(std::vector<BottomFuncEntry> entries = bottomFuncEntries())
        : entries_(std::move(entries)) {}

    void updateArrow(bool expand);
    /// Puts a hint of what waits under that key on the arrow.
    void updateArrowTips(bool shown, const std::string& key);
    /// The arrow in the normal state. Index 2 and 3 both name the second entry.
    Node* getFuncBtnByIndex(int index) const;

protected:
    void build() override;

private:
    void addButtons();
    void followSources();
    void onArrowTapped();

    std::vector<BottomFuncEntry> entries_;
    Handle<Node> arrowTip_;
};
