#pragma once

#include <vector>

#include "proto/cross_familylol.pb.h"
#include "runtime/events/EventArgs.h"

/// The troop choice before a battle: the camp whose troops are offered, and the card chosen at first.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW, moxproto::m_cross_familylol_notify_skin_toc);
/// The outcome of a round.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CROSSCONFLICTRESULT_VIEW, moxproto::m_cross_familylol_round_result_toc);
/// The war zone's bracket as the server reports it.
DECLARE_EVENT(UPDATE_CROSSCONFILCT_VIEW, moxproto::m_cross_familylol_fight_toc);
/// A grade's ranking has come.
DECLARE_EVENT(UPDATE_CROSSCONFLICT_RANKING_VIEW, std::vector<moxproto::p_familylol_rank>);
/// A reward flag of the championship has changed.
DECLARE_EVENT(UPDATE_REWARD_NOTICE);
