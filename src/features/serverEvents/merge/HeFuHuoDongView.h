#pragma once

#include "game/widgets/hall/EventHall.h"

/// "合服活动": a tab for each merge activity that runs today, with a red dot where its source says so, and the page
/// of the chosen activity under its banner and rules.
class HeFuHuoDongView : public EventHall {
public:
    explicit HeFuHuoDongView(const OpenCloseRequest& request);

    /// After the merge shop's state: the tabs' red dots again.
    void flushTabView() { refreshBadges(); }
    /// The shown page redraws what it draws from the model, as after the limited sale's list.
    void updateView();

protected:
    void build() override;
};

/// Whether the tab of that merge activity wears a red dot.
bool isMergeTabNoticed(int64_t type);
/// "2天" for a reply's seconds left, the smallest whole number of days not below them; "无" once over.
std::string mergeDaysLeftText(int64_t endTime);
