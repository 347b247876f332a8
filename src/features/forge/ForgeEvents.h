#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// What the server holds of one of the ten main wear positions. The strengthening and sublimation levels belong to
/// the position, not to the piece worn there.
struct EquipSlotRecord {
    int64_t slot = 0;  ///< the wear position, 101 to 110
    int64_t reinforce_lv = 0;
    int64_t shenghua_lv = 0;
    int64_t reinforce_power = 0;
    int64_t shenghua_power = 0;

    bool operator==(const EquipSlotRecord&) const = default;
};

struct SmeltResult {
    bool succ = false;
};

/// The forge's tabs, as the `index` of OPEN_CLOSE_FORGE_VIEW names them.
enum ForgeTab {
    FORGE_TAB_STRENGTHEN = 1,
    FORGE_TAB_LUCKY = 2,
    FORGE_TAB_COMPOSE = 3,
    FORGE_TAB_SOUL_BEAD = 4,
    FORGE_TAB_GEM = 5,
    FORGE_TAB_TIPIN = 6,
    FORGE_TAB_SUBLIMATE = 7,
};

/// What opens the forge beyond its tab: the open request's `data` is the compose tab's category to open, counted
/// from 1 in the menu's order.
struct ForgeOpenOptions {
    /// Opens the first compose category that has something to make, as the compose push does.
    bool isdefault = false;
};

DECLARE_EVENT(EQUIP_SLOT_UPDATE_SINGLE, EquipSlotRecord);
/// After every compose that succeeded, whoever asked for it.
DECLARE_EVENT(ITEM_COMPOSE_SUCC);
DECLARE_EVENT(LUCKY_UPGRADE_SUCC);
DECLARE_EVENT(UPDATE_SMELT_VIEW_RESULT, SmeltResult);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FORGE_VIEW, ForgeOpenOptions);
