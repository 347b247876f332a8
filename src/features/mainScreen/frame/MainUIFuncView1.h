#pragma once

#include "features/mainScreen/frame/BottomFuncEntry.h"
#include "features/mainScreen/frame/FunctionBar.h"

/// The function buttons of a review server: always in view, each with a lock until it opens.
class MainUIFuncView1 : public FunctionBar {
public:
    /// A mirrored bar runs from the right edge leftwards.
    explicit MainUIFuncView1(bool mirrored, std::vector<BottomFuncEntry> entries = bottomFuncEntries())
        : isDownChange_(mirrored), entries_(std::move(entries)) {}

    /// None in the normal state.
    Node* getFuncBtnByIndex(int index) const;

protected:
    void build() override;
    bool announcesRefreshes() const override { return false; }

private:
    struct LockedButton {
        const BottomFuncEntry* entry;
        UIButton* button;
        Node* lock;
    };

    void addButton(const BottomFuncEntry& entry, Vec2 position);
    void unlockOpenButtons();

    bool isDownChange_;
    std::vector<BottomFuncEntry> entries_;
    std::vector<LockedButton> locked_;
};
