#pragma once

#include "features/activity/findTreasure/FindTreasureModel.h"
#include "runtime/events/EventArgs.h"

/// A hunt info has come; others read its `today_times`.
DECLARE_EVENT(M_HUNT_INFO_TOC, HuntInfo);
