#pragma once

#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

/// The daily pop-up leads through these tabs, by name, before the showcase may close.
struct ActivityShowOptions {
    std::vector<std::string> force_open_config;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ACTIVITYSHOW_VIEW, ActivityShowOptions);
