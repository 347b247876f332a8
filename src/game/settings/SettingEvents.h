#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

/// One option that the server stores for the role.
struct ConfigExt {
    std::string key;
    int64_t val1 = 0;
    std::string val2{};
    bool val3 = false;  ///< on or off
};

/// What the player can have the scene leave out.
enum class HideType { Role, Monster, RoleTitle, SelfTitle, SkillEffect, GodWar };

struct HideSetting {
    HideType hideType = HideType::Role;
    bool isHide = false;
};

/// Asks to store these options, here and on the server.
DECLARE_EVENT(REQUEST_SYSTEM_CONFIG_EXT_CHANGE, std::vector<ConfigExt>);
/// Some option has changed.
DECLARE_EVENT(SYSTEM_CONFIG_CHANGE);
DECLARE_EVENT(HIDE_SETTING_UPDATE, HideSetting);
DECLARE_EVENT(AGENT_SETTING_CHANGE);
