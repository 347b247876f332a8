#pragma once

#include "base/Singleton.h"
#include "proto/faction_boss.pb.h"
#include "ui/model/BaseModel.h"

inline constexpr int64_t FACTION_BOSS_ACTIVITY_ID = 79;

/// The bosses of the faction boss map that the role is on.
class FactionBossModel : public BaseModel, public Singleton<FactionBossModel> {
public:
    enum Status { ALIVE = 1, KILLED = 2 };

    Field<moxproto::m_faction_boss_info_toc> info;
};
