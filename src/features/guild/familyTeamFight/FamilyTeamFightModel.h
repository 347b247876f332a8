#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/family_zhumo.pb.h"
#include "runtime/events/EventArgs.h"
#include "ui/model/BaseModel.h"

/// The entry panel is opened with the checks of the team that the server pushed.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW, moxproto::m_family_zhumo_panel_toc);

/// The guild demon hunt as the server last told it: the mission record, kept whole as it came.
class FamilyTeamFightModel : public BaseModel, public Singleton<FamilyTeamFightModel> {
public:
    /// A mission is under way; the main screen hides its quest tracker meanwhile.
    bool isOnTask() const { return family_zhumo_mission_.succ(); }
    const moxproto::m_family_zhumo_mission_toc& getTeamFightInfo() const { return family_zhumo_mission_; }
    void setTeamFightInfo(const moxproto::m_family_zhumo_mission_toc& record) { family_zhumo_mission_ = record; }

private:
    moxproto::m_family_zhumo_mission_toc family_zhumo_mission_;
};
