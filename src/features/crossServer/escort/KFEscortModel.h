#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "game/util/Rewards.h"
#include "proto/cross_yabiao.pb.h"
#include "tables/cross_yabiao_task.h"
#include "ui/model/BaseModel.h"

/// What a cart pays: score and diamonds.
struct EscortReward {
    int64_t scort = 0;
    int64_t gold = 0;
};

/// One line of the reward preview: a band of personal ranks and its rewards.
struct EscortRewardBand {
    std::string rank;
    ItemList rewards;
};

/// The cross-server escort as the server reports it: the running cart, the ranks and the camps' ranking.
class KFEscortModel : public BaseModel, public Singleton<KFEscortModel> {
public:
    enum State { INIT = 1, START = 2 };
    static constexpr int COMMON_CART = 1, ADVANCED_CART = 2;

    Field<moxproto::m_cross_yabiao_monster_info_toc> monsterInfo;
    Field<moxproto::p_yabiao_rank> rankInfo;
    /// By score, the highest first; equal scores by camp.
    Field<std::vector<moxproto::p_yabiao_camp_score>> allRankInfo;
    std::vector<moxproto::p_yabiao_kv> tempRankInfo;
    /// The server has told how many escorts of each cart type have been used.
    Signal<const std::vector<moxproto::p_yabiao_kv>&> taskCountCame;

    State getCurrState() const { return monsterInfo->task_type() > 0 ? START : INIT; }
    int64_t getStartNpcId() const;
    /// The camp's three hand-in NPCs.
    std::vector<int64_t> getEndNpcId() const;
    /// -1 while the server has not told it.
    int64_t getPersonalRank() const { return rankInfo->has_rank_val() ? rankInfo->rank_val() : -1; }

    static std::optional<gameconfig::cross_yabiao_taskRow> getEscortInfoByType(int64_t cartType);
    /// What a delivered cart pays, and what taking it costs.
    static std::pair<EscortReward, EscortReward> getEscortInfoReward(int64_t cartType);

    void setAllRankInfo(std::vector<moxproto::p_yabiao_camp_score> list);
    /// The bands of a camp rank, read from the table once.
    const std::vector<EscortRewardBand>& getRewardInfo(int64_t campRank);
    /// "name * count" for each reward of the band that holds the personal rank.
    static std::vector<std::string> getRewardByPersonal(int64_t campRank, int64_t personalRank);

private:
    std::map<int64_t, std::vector<EscortRewardBand>> rewardInfo_;
};
