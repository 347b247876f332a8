#pragma once

#include "features/quests/mission/links/MissionTips.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "ui/windows/BaseLayer.h"

class TableCell;

void fillTrackerRow(TableCell& row, const TrackerEntry& entry);
void fillTeamRow(TableCell& row, const TrackerRegistry::TeamMember& member);

/// A button for each way to finish a quest. Any touch closes it.
class MissionWaysView : public BaseLayer {
public:
    explicit MissionWaysView(TrackerEntry entry)
        : BaseLayer({.touches = Touches::Everywhere, .swallow = false}), entry_(std::move(entry)) {}

private:
    void build() override;
    bool onTouchBegan(const Touch&) override;
    void take(MissionTips::Row way);

    TrackerEntry entry_;
};

/// Names the function that the role will get next, and hides when there is none.
class SystemOpenTipView : public BaseLayer {
public:
    void updateView();

private:
    void build() override;
};
