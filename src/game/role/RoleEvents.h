#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/events/EventArgs.h"

/// A number of the own role has changed. When it is raised, the role already holds all that came in the same message.
struct RoleFieldChange {
    std::string_view fieldName;
    int64_t newValue = 0;
    int64_t oldValue = 0;
    int64_t oldExp = 0;  ///< only for a change of level
};

DECLARE_EVENT(ROLE_LEVEL_CHANGED, RoleFieldChange);
/// Not raised when the level changes too.
DECLARE_EVENT(ROLE_EXP_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_GRADE_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_COMBAT_POWER_CHANGED, RoleFieldChange);
/// For "max_hp", "hp", "max_mp" and "mp".
DECLARE_EVENT(ROLE_MP_HP_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_GOLD_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_BGOLD_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_SILVER_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_BSILVER_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_MOJING_CHANGE, RoleFieldChange);
DECLARE_EVENT(ROLE_FAMILY_CONTRIBUTE_CHANGE_A, RoleFieldChange);
DECLARE_EVENT(ROLE_SUPER_VIP_LEVEL_CHANGE, RoleFieldChange);
DECLARE_EVENT(ROLE_MONTH_VIP_LEVEL_CHANGE, RoleFieldChange);
DECLARE_EVENT(ROLE_PKPOINT_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_SEX_CHANGED, RoleFieldChange);
DECLARE_EVENT(ROLE_TEAM_ID_CHANGED, RoleFieldChange);

/// The list is `myRole().buffs()`.
DECLARE_EVENT(ROLE_ACTOR_BUFFS_CHANGE);
DECLARE_EVENT(ROLE_DEAD_NOTIFY);
DECLARE_EVENT(ROLE_NEIGONG_CHANGED);
DECLARE_EVENT(TITLE_INFO_BACK);
/// Asks for a page of the role's details, by its number.
DECLARE_EVENT(ROLE_OPEN_MY_DETAIL, int);
