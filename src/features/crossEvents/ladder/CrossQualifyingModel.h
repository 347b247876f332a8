#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "proto/cross_rankmatch.pb.h"
#include "tables/cross_rankmatch_dan.h"
#include "tables/cross_rankmatch_reward.h"
#include "ui/model/BaseModel.h"

/// The own place on the ladder: dan, level within it, and stars within the level.
struct LadderStanding {
    int64_t dan = 1;
    int64_t danLevel = 1;
    int64_t starNum = 1;
    bool operator==(const LadderStanding&) const = default;
};

struct LadderSeason {
    int64_t cycleNum = 1;
    int64_t winNum = 0;
    int64_t totalNum = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
};

/// What the server has told of the ranked ladder: the own dan and season, the two rankings and the free refreshes of
/// the mirrors; and the ladder's rows for a dan.
class CrossQualifyingModel : public BaseModel, public Singleton<CrossQualifyingModel> {
public:
    static constexpr int64_t TOP_DAN = 6;
    static constexpr int CROSS_RANK = 1;
    enum RewardType { SEASON_REWARD = 1, WIN_REWARD = 2, LOSS_REWARD = 3 };
    using Ranking = std::vector<moxproto::p_rankmatch_rank>;

    void setMyRankMatchInfo(const LadderStanding& standing) { standing_ = standing; }
    const LadderStanding& getMyRankMatchInfo() const { return standing_; }
    void setQualifyingInfo(const moxproto::m_cross_rankmatch_cycle_info_toc& reply);
    const LadderSeason& getQualifyingInfo() const { return season_; }
    int64_t getCycleNum() const { return season_.cycleNum; }

    void setCrossRank(const moxproto::m_cross_rankmatch_cross_rank_toc& reply);
    void setLocalRank(const moxproto::m_cross_rankmatch_local_rank_toc& reply);
    Ranking& getCrossRank() { return crossRank_; }
    Ranking& getLocalRank() { return localRank_; }
    /// The own place on the all-server list (kind 1) or the own server's (any other); none off the list.
    std::optional<int64_t> isInRank(int kind) const;

    void setRefreshMirrorTimes(int64_t times) { refreshMirrorTimes_ = times; }
    int64_t getRefreshMirrorTimes() const { return refreshMirrorTimes_; }

    /// The rows of the own dan; none, logged, for a dan or level without one.
    std::optional<gameconfig::cross_rankmatch_danRow> getRankMatch_danVO() const;
    /// The top dan has a single level, whatever level is asked for.
    static std::optional<gameconfig::cross_rankmatch_danRow> getDanVOBy_dan_level(int64_t dan, int64_t level);
    /// The won and lost fights have one row each; a season's reward is that of the own dan.
    std::optional<gameconfig::cross_rankmatch_rewardRow> getRankMatch_rewardVO(int type) const;

    static bool isInMap();

private:
    LadderStanding standing_;
    LadderSeason season_;
    Ranking crossRank_;
    Ranking localRank_;
    int64_t refreshMirrorTimes_ = 0;
};
