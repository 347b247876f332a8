#pragma once

#include "base/Singleton.h"
#include "proto/cross_faction.pb.h"
#include "ui/model/BaseModel.h"

/// What the server reports of the faction war on its map: the factions' totals and times, and the contributions.
class FactionWarModel : public BaseModel, public Singleton<FactionWarModel> {
public:
    static constexpr int DEMONS = 1, GODS = 2;
    /// "魔族" and "神族", or their first characters.
    static std::string factionName(int factionId);
    static std::string factionName2(int factionId);

    Field<moxproto::m_cross_faction_info_toc> info;
    Field<moxproto::m_cross_faction_rank_toc> rank;
};
