#pragma once

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The promotion of the publisher's game box on Android. It is switched off, so the main screen offers no button for
/// it; the panel and the reward stay ready for a caller.
class GameBoxModel : public BaseModel, public Singleton<GameBoxModel> {
public:
    static bool isAvailable() { return false; }
    /// By the setting that the publisher's bridge leaves, or by asking Android whether the box is installed.
    static bool isInstalled();
    static bool isMainUINeedBtn() { return isAvailable() && !isInstalled(); }
};
