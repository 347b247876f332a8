#pragma once

#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/cross_gvg.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

/// What the server has told of the guild flag battle: the last guild ranking in its order, and the flags.
class CrossGVGModel : public BaseModel, public Singleton<CrossGVGModel> {
public:
    static bool isInMap() { return gameGlobal().map.mapId == CROSS_GVG_MAP_ID; }

    const std::vector<moxproto::p_cross_gvg_rank>& getCrossGVGRankData() const { return scoreData_; }
    /// Keeps the ranking; one asked for during the battle is told to the side panel.
    void setCrossGVGRankData(const moxproto::m_cross_gvg_rank_toc& reply);

    const std::vector<moxproto::p_cross_gvg_flag>& getCrossGVGFlagsData() const { return limitFlagsData_; }
    /// Keeps the flags and has the map panel show them.
    void setCrossGVGFlagsData(const moxproto::m_cross_gvg_flag_list_toc& reply);

    /// A ranking asked for during the battle has come.
    Signal<> scoreDatal_change;

private:
    std::vector<moxproto::p_cross_gvg_rank> scoreData_;
    std::vector<moxproto::p_cross_gvg_flag> limitFlagsData_;
};
