#pragma once

#include <optional>

#include "base/Singleton.h"
#include "proto/race.pb.h"
#include "proto/war_terminator.pb.h"
#include "tables/activity.h"
#include "tables/race.h"
#include "ui/model/BaseModel.h"

/// The two races and what their pages show.
enum RaceStyle { MI_JING_SHI_LIAN = 1, HONOR_OF_BATTLE = 2 };

/// The race activities as the server numbers them.
inline constexpr int64_t RACE_HONOR_OF_BATTLE = 8, RACE_MI_JING_SHI_LIAN = 9;
inline constexpr int64_t MI_JING_SHI_LIAN_NPC = 10000221, BATTLE_OF_HONOR_NPC = 10000226;

/// The races on their own maps, the secret-realm trial and the honour battle: the last of each push about them.
class MiJingShiLianModel : public BaseModel, public Singleton<MiJingShiLianModel> {
public:
    /// Empties every record, as when the honour battle's panel goes.
    void initModel();

    void setRankInfo(const moxproto::m_race_score_toc& score) { score_ = score; }
    const moxproto::m_race_score_toc& getRankInfo() const { return score_; }
    void setRackRank(const moxproto::m_race_rank_toc& ranking) { live_ = ranking; }
    const moxproto::m_race_rank_toc& getRackRank() const { return live_; }
    /// Sorted by place.
    void setRank2Info(const moxproto::m_race_rank2_toc& ranking);
    const moxproto::m_race_rank2_toc& getRank2Info() const { return final_; }
    void setRackStartMsg(const moxproto::m_race_start_toc& start) { start_ = start; }
    const moxproto::m_race_start_toc& getRaceStartMsg() const { return start_; }
    void setTerminatorInfo(const moxproto::m_war_terminator_info_toc& info) { terminator_ = info; }
    const moxproto::m_war_terminator_info_toc& getTerminatorInfo() const { return terminator_; }

    /// The first activity row of the NPC, by the activities' order.
    static std::optional<gameconfig::activityRow> getMiJingShiLianConfig(int64_t npcId);
    /// The honour battle's row of rewards.
    static std::optional<gameconfig::raceRow> getBattleOfHonorVo();

private:
    moxproto::m_race_score_toc score_;
    moxproto::m_race_rank_toc live_;
    moxproto::m_race_rank2_toc final_;
    moxproto::m_race_start_toc start_;
    moxproto::m_war_terminator_info_toc terminator_;
};
