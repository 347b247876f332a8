#include "ui/lists/WheelList.h"

int WheelList::entriesAboveMiddle() const {
    return lineStep() > 0 ? static_cast<int>(getViewLength() / lineStep() / 2) : 0;
}

void WheelList::onScroll() {
    TableView::onScroll();
    if (lineStep() <= 0 || getItemCount() == 0) return;
    const int turns = static_cast<int>(std::lround(getOffset() / lineStep()));
    if (std::exchange(turns_, turns) != turns)
        turned.emit(std::clamp(turns + entriesAboveMiddle() + 1, 1, getItemCount()));
}

float WheelList::restingOffset(float velocity) const {
    const float offset = TableView::restingOffset(velocity);
    return lineStep() > 0 ? std::round(offset / lineStep()) * lineStep() : offset;
}
