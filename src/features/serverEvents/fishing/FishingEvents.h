/*
 * Ties the catch view's opening event to its FishingCatch payload.
 */
#pragma once

#include "features/serverEvents/fishing/FishingModel.h"
#include "runtime/events/EventArgs.h"

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FISHING_REWARD_VIEW, FishingCatch);
