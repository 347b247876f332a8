#pragma once

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_race_start_toc;
class m_race_rank_toc;
class m_race_score_toc;
class m_race_rank2_toc;
}  // namespace moxproto

/// A race has begun.
DECLARE_EVENT(RECV_RACE_START_TOC, moxproto::m_race_start_toc);
/// A race has ended.
DECLARE_EVENT(RACE_END_COUNT_TOC);
/// The own score and place, for the trial's side panel.
DECLARE_EVENT(RANK_SCORE_TOC_EVENT, moxproto::m_race_score_toc);
/// The final ranking, for its panel.
DECLARE_EVENT(RANK_INFO_2_TOC_EVENT, moxproto::m_race_rank2_toc);
/// The players left in the honour battle, for its side panel.
DECLARE_EVENT(M_WAR_TERMINATOR_INFO_TOC);
