/*
 * Declares the fillers for the tracker's cells and the menu of an entry's ways, which keeps its
 * own copy of the entry and so outlives the list it came from.
 */
#pragma once

#include "features/quests/mission/links/MissionTips.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "game/social/SocialModel.h"
#include "ui/windows/BaseLayer.h"

class TableCell;

void fillTrackerRow(TableCell& row, const TrackerEntry& entry);
void fillTeamRow(TableCell& row, const SocialModel::TeamMember& member);

/// A button for each way to finish a quest. Any touch closes it.
class MissionWaysView : public BaseLayer {
public:
    // Touches are not swallowed, so the one that closes the menu can still reach what lies
    // beneath.
    explicit MissionWaysView(TrackerEntry entry)
        : BaseLayer({.touches = Touches::Everywhere, .swallow = false}), entry_(std::move(entry)) {}

private:
    void build() override;
    bool onTouchBegan(const Touch&) override;
    void take(MissionTips::Row way);

    TrackerEntry entry_;
};
