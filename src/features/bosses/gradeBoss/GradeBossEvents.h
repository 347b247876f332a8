#pragma once

#include "runtime/events/EventArgs.h"

/// How a rebirth-boss challenge ended.
struct GradeBossResult {
    bool isWin = false;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GRADEBOSS_FINISH_VIEW, GradeBossResult);
