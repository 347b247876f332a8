#pragma once

#include "features/quests/mission/MissionVO.h"

/// Acting on a line of the tracker.
namespace MissionLinks {

/// Walks, fights, gathers or opens a panel, as its link says.
void onMissionLink(const TrackerEntry& entry);
/// The panel that a tap on the line opens, if that is what it does now.
const PanelOpening* panelOf(const TrackerEntry& entry);
/// Aims the fly shoe at its target without setting out. A line that leads nowhere acts as on a tap.
void needShowFlyShape(const TrackerEntry& entry);
/// Only aims the fly shoe.
void needShowFlyShape2(const TrackerEntry& entry);

}  // namespace MissionLinks
