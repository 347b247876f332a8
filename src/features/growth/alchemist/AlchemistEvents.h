#pragma once

#include <vector>

#include "game/items/GoodsRecord.h"
#include "runtime/events/EventArgs.h"

/// The attributes that a re-roll gave, for the result overlay.
struct AlchemistResult {
    std::vector<GoodsRecord::AlchemistProp> prop_list;
};

/// The segment or the proficiency changed.
DECLARE_EVENT(CHEMIST_ADVANCE_UPDATE);
/// The specialisation changed.
DECLARE_EVENT(CHEMIST_CHOOSESPECIAL_VIEW);
/// A re-roll or a reset has replaced an item's record.
DECLARE_EVENT(CHEMIST_SHUFFLE_UPDATE);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHEMISTRESULT_VIEW, AlchemistResult);
