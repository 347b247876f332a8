#pragma once

#include <vector>

#include "game/settings/SettingEvents.h"
#include "runtime/Controller.h"

/// Carries the player's options to and from the server.
class SettingController : public Controller<SettingController> {
public:
    void init();

    /// Stores options here and on the server, as REQUEST_SYSTEM_CONFIG_EXT_CHANGE does.
    static void save(const std::vector<ConfigExt>& list);
    /// Stores an option that is only on or off.
    static void saveSwitch(std::string key, bool on);
    /// The list that REQUEST_SYSTEM_CONFIG_EXT_CHANGE takes to store one option.
    static std::vector<ConfigExt> formatSystemConfigExt(std::string key, int64_t val1, std::string val2, bool val3);
    /// Asks how much offline idling the role has left; the answer goes into SettingModel.
    static void m_lxgj_info_tos();
    /// Stores the choice and raises HIDE_SETTING_UPDATE.
    static void setHidden(HideType type, bool hidden);
};
