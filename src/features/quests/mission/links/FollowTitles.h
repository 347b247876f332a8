#pragma once

#include "features/quests/mission/MissionVO.h"

/// Gives a quest its `followTitle`, `follow_link_param` and `targetName`, from its status, model and last goal.
void makeMissionVO(MissionVO& quest);
/// The title: a head that tells the status, then the goal's words, or the day from which it may be taken.
void updateFollowTitle(MissionVO& quest, Markup targetMarkup);

/// The server has not yet reached the day from which this may be taken.
bool isOpenDayLimit(const TrackerEntry& entry);
std::string getOpenDayLimitTips(const TrackerEntry& entry);
