#pragma once

#include "proto/open_server_rank.pb.h"
#include "runtime/events/EventArgs.h"

/// The current ranking of a race, for its popup: the race's tab and the ranking, the first place first.
struct CurRankOptions {
    int tab = 0;
    moxproto::m_open_server_act_rank_info_toc data;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CUR_RANK_VIEW, CurRankOptions);

/// A race's ranking as the server sent it, the last place first.
DECLARE_EVENT(UPDATE_OPEN_SERVER_RANK_INFO, const moxproto::m_open_server_act_rank_info_toc&);
