#pragma once

#include <array>
#include <span>

#include "features/quests/mission/MissionVO.h"
#include "tables/activitySort.h"

// The tracker's lines that are no quests. Each is made from what its feature knows, and is absent when it is not due.
// The feature enters it in TrackerRegistry.
using MaybeEntry = std::optional<TrackerEntry>;

/// For an activity that the server has named. `hasEntriesLeft` is for those that are played in instances.
MaybeEntry getAcitivityDesc(gameconfig::activitySortRow row, int64_t join_times, bool hasEntriesLeft = true);
MaybeEntry getGoldOfferDesc(const std::array<int64_t, 4>& bossKills);

struct VipProcess {
    int64_t val = 0;
    int64_t three = 0;  ///< what `val` must reach
};
MaybeEntry getVipUpDesc(int64_t free_vip_level, std::span<const VipProcess> process);
/// `state` is 0 while open, 1 when done and more when over.
MaybeEntry getRedbagActDesc(int64_t hongbao_id, int state);
MaybeEntry getSevenDayDesc(gameconfig::activitySortRow row, std::span<const int> reward_status);
MaybeEntry getOnlineDesc(gameconfig::activitySortRow row, int64_t alreadyGetCnt);
MaybeEntry getWorshipDesc(gameconfig::activitySortRow row, int64_t worshipsLeft);
MaybeEntry getFamilyYunSongInfo(gameconfig::activitySortRow row, int64_t family_level, int64_t remain_times);
MaybeEntry getFamilyFightInfo(gameconfig::activitySortRow row, int64_t family_level, int64_t times, int64_t max_times);

struct TreasureHunt {
    int64_t total_num = 0, use_num = 0;
    int mission_state = 0;  ///< 1 while a treasure is being chased
    std::function<void()> moveAndTouch{}, carryAndTouch{};
};
/// For a role to which the hunt is open.
MaybeEntry getTreasureHunterDesc(const TreasureHunt& hunt);

struct TrialMission {
    int64_t task_id = 0;  ///< 0 for none
    int task_state = 0;   ///< as a quest's status
    int64_t target_id = 0, progress = 0, target_num = 0;
    int64_t current_round = 0, max_round = 0;
};
MaybeEntry getTrialMissionInfo(const TrialMission& trial);
