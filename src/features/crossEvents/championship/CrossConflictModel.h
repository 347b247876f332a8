#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "proto/cross_familylol.pb.h"
#include "ui/model/BaseModel.h"

/// The kinds of the championship's rewards, as the claim request numbers them.
enum ConflictReward { CONFLICT_REWARD_ZONE = 1, CONFLICT_REWARD_GRADE = 2 };

/// What the server has told of the cross-server guild championship: the reward flags behind its red dots, the grade
/// rankings asked for while the rankings are shown, and the flags of its final map.
class CrossConflictModel : public BaseModel, public Singleton<CrossConflictModel> {
public:
    using Ranking = std::vector<moxproto::p_familylol_rank>;

    bool hasReward_Qu() const { return has_reward_qu_; }
    bool hasReward_Fu() const { return has_reward_fu_; }
    bool hasReward() const { return has_reward_qu_ || has_reward_fu_; }
    bool hasRewardOf(int kind) const { return kind == CONFLICT_REWARD_ZONE ? has_reward_qu_ : has_reward_fu_; }
    void setReward_Qu(bool flag);
    void setReward_Fu(bool flag);
    void setHasReward(const moxproto::m_cross_familylol_reward_info_toc& reply);

    void setRankingData(const moxproto::m_cross_familylol_rank_toc& reply);
    /// Null for a grade not asked for since the rankings were last cleared.
    const Ranking* getRankingData(int64_t grade) const;
    int64_t getMyRank_1() const { return myRank_1_; }
    int64_t getMyRank_2() const { return myRank_2_; }
    int64_t getPrestige() const { return myPrestige_; }
    void clearRankingData();

    /// The battle map of the knock-out rounds, and that of the final.
    static bool isInMap();
    static bool isInMap2();
    /// The gates, bases and towers of the two camps; not the boss.
    static bool isConfilctMonster(int64_t typeId);
    /// The own camp on the championship's maps, and the other one.
    static int64_t ownCamp();
    static int64_t enemyCamp();

    /// Replaces the flags and opens the map panel to show them.
    void setCrossFlagsData(const moxproto::m_cross_familylol_flag_list_toc& reply);
    const std::vector<moxproto::p_familylol_flag>& getCrossFlagsData() const { return flags_; }

private:
    void rewardsChanged();

    bool has_reward_qu_ = false;
    bool has_reward_fu_ = false;
    std::map<int64_t, Ranking> rank_;
    int64_t myRank_1_ = 0;
    int64_t myRank_2_ = 0;
    int64_t myPrestige_ = 0;
    std::vector<moxproto::p_familylol_flag> flags_;
};
