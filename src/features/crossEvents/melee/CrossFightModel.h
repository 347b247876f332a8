#pragma once

#include <vector>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/cross_fighting.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

/// What the server has told of the melee battlefield: the last ranking, in its order.
class CrossFightModel : public BaseModel, public Singleton<CrossFightModel> {
public:
    static bool isInMap() { return gameGlobal().map.mapId == CROSS_MELEE_MAP_ID; }

    const std::vector<moxproto::p_cross_fighting_rank>& getScoreRankData() const { return scoreData_; }
    void setScoreRankData(const moxproto::m_cross_fighting_rank_toc& reply) {
        scoreData_ = {reply.rank_list().begin(), reply.rank_list().end()};
    }

private:
    std::vector<moxproto::p_cross_fighting_rank> scoreData_;
};
