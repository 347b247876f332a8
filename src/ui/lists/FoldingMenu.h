#pragma once

#include "ui/basics/Stack.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"

struct FoldingMenuOptions {
    std::vector<std::string> headers;
    /// The captions of a line's entries, asked each time it unfolds.
    std::function<std::vector<std::string>(int line)> entries;
    /// When a line unfolds, with its first entry (0 if it has none), and when an entry is tapped.
    std::function<void(int line, int entry)> onSelect;
    std::function<void(int line)> onCollapse;
    /// Red dots of the headers and of the open line's entries, asked at each change and by `refreshBadges`.
    std::function<bool(int line)> headerBadge;
    std::function<bool(int line, int entry)> entryBadge;
    int defaultLine = 1;  ///< unfolded on entering the screen; 0 for none
    int defaultEntry = 1;
    Size headerSize{180, 52};
    Size entrySize{160, 42};
};

/// An accordion: a scrolling column of headers, one of which shows its entries. Both count from 1.
class FoldingMenu : public ScrollView {
public:
    explicit FoldingMenu(FoldingMenuOptions options);

    /// Unfolds the line, scrolls its header to the top as far as the list goes, and reports the entry.
    void selectTab(int line, int entry = 1);
    void collapse();
    /// Asks for the open line's entries again, keeping the selection, without a report.
    void refresh();
    void refreshBadges();
    /// The unfolded line, 0 for none.
    int openLine() const { return line_; }

protected:
    void onEnter() override;

private:
    void choose(int entry);
    void showSelection();

    FoldingMenuOptions options_;
    std::vector<UIButton*> headers_;
    std::vector<Stack*> folds_;
    std::vector<UIButton*> entries_;
    int line_ = 0;
    int entry_ = 0;
};

namespace ui {
std::unique_ptr<FoldingMenu> newFoldingMenu(FoldingMenuOptions options);
}
