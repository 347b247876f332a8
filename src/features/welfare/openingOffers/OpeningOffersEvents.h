#pragma once

#include "runtime/events/EventArgs.h"

/// The suit panel of the king-city owner's rewards opens on the suit's class as its `index` (1 to 3).
struct TaoZhuangOptions {
    bool isMergeServer = false;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_TAO_ZHUANG_VIEW, TaoZhuangOptions);
