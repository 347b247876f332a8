#pragma once

#include <cstdint>
#include <optional>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "proto/family_zhumo.pb.h"
#include "runtime/events/EventArgs.h"
#include "tables/family_killevil.h"
#include "ui/model/BaseModel.h"

/// The hunt's records, kept whole as the server sent them: the team's checks before the instance, one check a
/// member, and the mission.
using DemonSlayingEntryRecord = moxproto::m_family_zhumo_panel_toc;
using DemonSlayingMemberCheck = moxproto::p_family_zhumo_member;
using DemonSlayingMissionRecord = moxproto::m_family_zhumo_mission_toc;

/// The entry panel is opened with the checks of the team that the server pushed.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW, DemonSlayingEntryRecord);

/// The guild demon hunt as the server last told it: the mission record, kept whole as it came.
class FamilyTeamFightModel : public BaseModel, public Singleton<FamilyTeamFightModel> {
public:
    /// A mission is under way; the main screen hides its quest tracker meanwhile.
    bool isOnTask() const { return family_zhumo_mission_.succ(); }
    const DemonSlayingMissionRecord& getTeamFightInfo() const { return family_zhumo_mission_; }
    void setTeamFightInfo(const DemonSlayingMissionRecord& record) { family_zhumo_mission_ = record; }

    /// The band of rebirth tiers that holds `grade`; none for a grade beyond the table.
    static std::optional<gameconfig::family_killevilRow> bandOf(int64_t grade) {
        for (const auto row : gameconfig::family_killevil())
            if (row.grade_min() <= grade && grade < row.grade_max()) return row;
        return std::nullopt;
    }

private:
    DemonSlayingMissionRecord family_zhumo_mission_;
};
