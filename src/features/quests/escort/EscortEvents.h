#pragma once

#include "runtime/events/EventArgs.h"

struct EscortRewardOptions {
    /// The escort was finished at one stroke, which pays as the top grade does.
    bool isSwep = false;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ESCORT_COMPLETE_VIEW, EscortRewardOptions);
