#pragma once

#include "base/Singleton.h"
#include "config/codes/DevilIslandStates.h"
#include "proto/cross_devil.pb.h"
#include "ui/model/BaseModel.h"

/// What the server reports of the devil island's maps: the field's bosses, bonfires and time traveller, the abyss boss
/// and the thunder land's bosses.
class DevilIslandModel : public BaseModel, public Singleton<DevilIslandModel> {
public:
    /// A boss of the abyss or the thunder land.

    Field<moxproto::m_cross_devil_mission_toc> mission;
    Field<moxproto::m_cross_devil_abyss_info_toc> abyss;
    Field<moxproto::m_cross_devil_thunder_info_toc> thunder;
};
