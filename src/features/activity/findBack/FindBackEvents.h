#pragma once

#include "features/activity/findBack/FindBackModel.h"
#include "game/items/ShopEvents.h"
#include "runtime/events/EventArgs.h"

/// After every info and reward reply of the retrieval; the page reads the model.
DECLARE_EVENT(UPDATE_FINDBACK_VIEW);

/// The count popup of one activity: the entry and the two rewards its row shows.
struct FindBackTipOptions {
    RetrieveEntry cfg;
    RetrievePreview goodsTab;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FINDBACK_TIP_VIEW, FindBackTipOptions);

/// The purchase confirmation of one shop row; a `maxNum` of 0 allows ten.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FINDBACK_BUY_VIEW, GoodsBuyOptions);
