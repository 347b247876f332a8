#pragma once

#include "features/quests/mission/MissionVO.h"
#include "tables/mission_tips.h"

/// A quest's rows of `mission_tips`: the ways in which its goal can be reached.
namespace MissionTips {

using Row = gameconfig::mission_tipsRow;

/// Whether a tap on the line offers these ways instead of following its link.
bool hasOtherFinishWay(const TrackerEntry& entry);
/// The ways that can be taken now.
std::vector<Row> waysOf(const TrackerEntry& entry);
/// Runs the command of a row, by default the first; false when it is none of those that quests handle themselves.
bool onParseFollowTitleLink(const TrackerEntry& entry, std::optional<Row> row = {});
/// Hands the command of a row, by default the second, to the jump router.
void openPanelByMissonId(int64_t missionId, std::optional<Row> row = {});
/// The last resort for a quest without link and tip rows.
void onParseMissonByID(const TrackerEntry& entry);
/// The first way, as rich text.
std::string getRenWuFinishMethod(const TrackerEntry& entry);

}  // namespace MissionTips
