#pragma once

#include <functional>

#include "runtime/events/EventArgs.h"

struct PlotTalk {
    /// The phase whose lines are spoken.
    int plot_type = 1;
    std::function<void()> plotEndCBFunc{};
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_PLOT_TALK_VIEW, PlotTalk);
