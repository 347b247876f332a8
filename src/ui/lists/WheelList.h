#pragma once

#include "ui/lists/TableView.h"

/// A list with an odd number of entries in view that always comes to rest with one of them in its middle.
class WheelList : public TableView {
public:
    using TableView::TableView;

    /// Brings an entry to the middle, as far as the list scrolls.
    void turnTo(int index) { scrollToIndex(index - entriesAboveMiddle(), true); }
    /// With the entry that has come to the middle.
    Signal<int> turned;

protected:
    void onScroll() override;
    float restingOffset(float velocity) const override;
    float wheelStep() const override { return lineStep(); }

private:
    int entriesAboveMiddle() const;

    int turns_ = 0;
};
