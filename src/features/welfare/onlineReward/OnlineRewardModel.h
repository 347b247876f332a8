#pragma once

#include <vector>

#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "tables/onlineReward.h"
#include "ui/model/BaseModel.h"

struct OnlineRewardEntry {
    int64_t reward_id = 0;
    int status = CLAIM_UNMET;
};

/// The rewards for time online today. Announces each update as a change of the whole model.
class OnlineRewardModel : public BaseModel, public Singleton<OnlineRewardModel> {
public:
    using Row = gameconfig::onlineRewardRow;

    /// The highest id of the last reply.
    int64_t cur_reward_id = 0;
    /// Seconds until the next reward unlocks, as the last reply said; the controller asks again when they have passed.
    int64_t cur_remain_cd = 0;
    /// The entries and their table rows in the order shown: the fetched ones after the others, each group in table
    /// order. Position i of both describes one reward.
    std::vector<OnlineRewardEntry> cur_list;
    std::vector<Row> tab;
    int64_t daily_time = 0;
    int64_t onlineHadRewardCount = 0;
    /// Fetched today.
    int64_t alreadyGetCnt = 0;

    /// `list` sorted by id.
    void updateOnlineRewardData(int64_t reward_id, int64_t remain_cd, std::vector<OnlineRewardEntry> list,
                                int64_t daily_time);
    bool isHaveReward() const;
    /// The row at that place of the display order, from 1.
    const Row* getOnlineRewardInfoById(int position) const { return nth(tab, position); }
    static int64_t getOnlineRewardCount() { return gameconfig::onlineReward().allcount(); }
};
