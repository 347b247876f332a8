#pragma once

#include "proto/cross_4v4.pb.h"
#include "runtime/events/EventArgs.h"

/// The result panel is opened with the match's result.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CS_CSTVTFINISH_VIEW, moxproto::m_cross_4v4_game_end_toc);
