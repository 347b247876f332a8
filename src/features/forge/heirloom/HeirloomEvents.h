#pragma once

#include "runtime/events/EventArgs.h"

/// After an advance of a worn war-god piece that the server accepted.
DECLARE_EVENT(HEIRLOOM_UPGRADE_SUCC);
/// The same for a holy-demon piece.
DECLARE_EVENT(HEIRLOOM_SHENGMO_UPGRADE_SUCC);
/// After spare pieces were broken down.
DECLARE_EVENT(HEIRLOOM_RECYCLE_SUCC);

/// The divine-artifact panel's tabs, as the `index` of its open request names them; `tindex` is the recycle kind.
enum HeirloomTab { HEIRLOOM_TAB_EQUIP = 1, HEIRLOOM_TAB_RECYCLE = 2 };

/// What opens the divine-artifact panel beyond its tab.
struct HeirloomOpenOptions {
    int tindex = 1;  ///< the recycle kind's tab, counted from 1
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HEIRLOOM_VIEW, HeirloomOpenOptions);
