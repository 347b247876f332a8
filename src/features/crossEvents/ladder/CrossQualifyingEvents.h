#pragma once

#include "features/crossEvents/ladder/CrossQualifyingModel.h"
#include "proto/cross_rankmatch.pb.h"
#include "proto/shop.pb.h"
#include "runtime/events/EventArgs.h"

/// The outcome that the result panel shows: of a fight (`stytle` 1), or the dan carried into a new season (2).
struct LadderResult {
    static constexpr int FIGHT = 1, SEASON = 2;
    int stytle = FIGHT;
    bool is_win = false;
    LadderStanding newStanding;
    LadderStanding oldStanding;
};

/// The mirrors offered, or, marked `buyRefreshNum`, the news that refreshes were bought.
struct LadderMirrors {
    moxproto::m_cross_rankmatch_mirror_info_toc mirrors;
    bool buyRefreshNum = false;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW, LadderResult);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW, moxproto::m_cross_rankmatch_map_enter_toc);
/// The own dan or season has been told.
DECLARE_EVENT(UPDATA_CROSSQUALIFYING);
DECLARE_EVENT(UPDATA_CROSSQUALIFYINGCHALLENGE_VIEW, LadderMirrors);
DECLARE_EVENT(UPDATA_CROSSQUALIFYING_INFO, moxproto::m_cross_rankmatch_challenge_log_toc);
/// The goods of the own dan's shop.
DECLARE_EVENT(UPDATA_CROSSQUALIFYING_SHOP, moxproto::m_shop_items_toc);
