/*
 * Each header sits first in its own stack, and the open line's entry buttons are added below it
 * there. selectTab folds the old line, fills the new one through refresh and ends in choose, which
 * shows and reports the selection; a tap on an entry goes straight to choose. Lines and entries
 * count from 1 and 0 means none, so buttons are looked up at the number minus 1.
 */
#include "ui/lists/FoldingMenu.h"

#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr StackOptions CENTERED_COLUMN{.gap = 3, .align = 0.5f};
constexpr int ENTRY_FONT_SIZE = 20;

void showChosen(const std::vector<UIButton*>& buttons, int chosen, const char* offPicture, const char* onPicture) {
    for (int index = 1; UIButton * button : buttons) {
        const bool on = index++ == chosen;
        button->changeBtnImg({on ? onPicture : offPicture});
        button->setTextColor(on ? ui::color::caption : ui::color::brown2);
    }
}

}  // namespace

FoldingMenu::FoldingMenu(FoldingMenuOptions options) : options_(std::move(options)) {
    auto& column = setContent(make<Stack>(CENTERED_COLUMN));
    for (const auto& caption : options_.headers) {
        const int line = static_cast<int>(headers_.size()) + 1;
        auto& fold = column.addItem(make<Stack>(CENTERED_COLUMN));
        headers_.push_back(
            &fold.addItem(ui::newButton({.caption = caption, .size = options_.headerSize, .onClick = [this, line] {
                                             line == line_ ? collapse() : selectTab(line);
                                         }})));
        folds_.push_back(&fold);
    }
    showSelection();
}

void FoldingMenu::onEnter() {
    // The default is used up at the first entering, so a menu that was folded since stays folded
    // when the screen is entered again; selectTab turns a default of 0 away.
    if (const int line = std::exchange(options_.defaultLine, 0); line_ == 0) selectTab(line, options_.defaultEntry);
}

void FoldingMenu::selectTab(int line, int entry) {
    if (line < 1 || line > std::ssize(headers_)) return;
    if (line != line_) collapse();
    line_ = line;
    refresh();
    // The opened header goes to the top, so that no header above it stands cut in half at the list's edge.
    scrollToStartOf(*folds_[line - 1]);
    // The upper limit is applied last, so entry 5 of 3 becomes 3, and a line without entries gives
    // 0.
    choose(std::min(std::max(entry, 1), static_cast<int>(entries_.size())));
}

void FoldingMenu::collapse() {
    if (line_ == 0) return;
    for (UIButton* entry : std::exchange(entries_, {})) folds_[line_ - 1]->removeItem(*entry);
    // The line is cleared before onCollapse runs, so the callback already finds the menu folded
    // and still gets the number of the line that was open.
    const int line = std::exchange(line_, 0);
    entry_ = 0;
    showSelection();
    if (options_.onCollapse) options_.onCollapse(line);
}

void FoldingMenu::refresh() {
    if (line_ == 0 || !options_.entries) return;
    const float offset = getOffset();
    Stack& fold = *folds_[line_ - 1];
    for (UIButton* entry : std::exchange(entries_, {})) fold.removeItem(*entry);
    for (auto& caption : options_.entries(line_)) {
        const int entry = static_cast<int>(entries_.size()) + 1;
        entries_.push_back(&fold.addItem(ui::newButton({.caption = std::move(caption),
                                                        .size = options_.entrySize,
                                                        .fontSize = ENTRY_FONT_SIZE,
                                                        .onClick = [this, entry] { choose(entry); }})));
    }
    // The selection is kept by number, not by caption: entry 5 becomes 3 when only 3 are left.
    entry_ = std::min(entry_, static_cast<int>(entries_.size()));
    showSelection();
    // Swapping the entries changes the list's length on the way, so the offset read beforehand is
    // set again at the end.
    scrollTo(offset);
}

void FoldingMenu::choose(int entry) {
    entry_ = entry;
    showSelection();
    if (entry > 0) reveal(*entries_[entry - 1]);
    if (options_.onSelect) options_.onSelect(line_, entry);
}

void FoldingMenu::showSelection() {
    showChosen(headers_, line_, "#common/tab3_1.png", "#common/tab3_2.png");
    showChosen(entries_, entry_, "#common/celbg1_1.png", "#common/celbg1_2.png");
    refreshBadges();
}

void FoldingMenu::refreshBadges() {
    for (int line = 1; options_.headerBadge && line <= std::ssize(headers_); ++line)
        ui::setRedPoint(*headers_[line - 1], options_.headerBadge(line));
    for (int entry = 1; options_.entryBadge && entry <= std::ssize(entries_); ++entry)
        ui::setRedPoint(*entries_[entry - 1], options_.entryBadge(line_, entry));
}

std::unique_ptr<FoldingMenu> ui::newFoldingMenu(FoldingMenuOptions options) {
    return Node::make<FoldingMenu>(std::move(options));
}
