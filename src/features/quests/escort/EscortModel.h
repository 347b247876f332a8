#pragma once

#include <functional>
#include <optional>

#include "base/Singleton.h"
#include "game/util/Rewards.h"
#include "tables/sendNpcExp.h"
#include "ui/model/BaseModel.h"

/// The prisoner escort: the prisoner on offer, the escort that runs, and what each grade pays.
class EscortModel : public BaseModel, public Singleton<EscortModel> {
public:
    static constexpr int64_t ESCORT_NPC_ID = 10000225, DELIVERY_NPC_ID = 21000106;
    /// Grades count from 1; this one is called SSS.
    static constexpr int TOP_GRADE = 5;

    bool isEscorting() const { return send_npc_type == 1; }
    int64_t getEscortRemainNum() const;

    /// The rewards and prices of the role's level.
    static std::optional<gameconfig::sendNpcExpRow> terms();
    /// Each is empty for an unknown grade, or a level without terms.
    static std::string gradeName(int grade);
    static ItemList rewardOf(int grade);
    /// What the top grade pays on top of its reward.
    static ItemList bestReward();

    int send_npc_type = 0;   ///< 0 while no escort runs
    int send_npc_level = 0;  ///< the prisoner's grade; 0 for none
    int send_npc_free_num = 0;
    /// Of the running escort, in server seconds.
    Field<int64_t> endTime;
    Signal<int /*grade*/, int /*freeRefreshes*/> prisonerReported;

    /// How often the role has taken part in an activity today. The activity calendar fills this.
    std::function<int64_t(int64_t activityId)> getJoinTimes;
};

inline EscortModel& escortModel() {
    return EscortModel::getInstance();
}
