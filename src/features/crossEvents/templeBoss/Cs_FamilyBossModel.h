#pragma once

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/cross_magic.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

/// What the server has told of the temple boss: the temple's state, kept until the next report.
class Cs_FamilyBossModel : public BaseModel, public Singleton<Cs_FamilyBossModel> {
public:
    static bool isInMap() { return gameGlobal().map.mapId == CROSS_TEMPLE_BOSS_MAP_ID; }

    Field<moxproto::m_cross_magic_info_toc> m_data;
    /// Whether the event's activity runs; told by the activities, read by nobody yet.
    bool isOpen = false;
};
