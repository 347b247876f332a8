#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// Which page of the streaming partnership's panel opens.
struct BindAccountOptions {
    static constexpr int64_t DRAW_CODE = 1;
    int64_t showtype = 0;  ///< `DRAW_CODE` for the draw code, anything else the account binding
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_BIND_ACCOUNT_VIEW, BindAccountOptions);
