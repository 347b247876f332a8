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
    /// Stores the choice and raises HIDE_SETTING_UPDATE.
    static void setHidden(HideType type, bool hidden);
};
