#pragma once

#include <cstdint>

#include "proto/cross_faction.pb.h"
#include "runtime/events/EventArgs.h"

struct FactionSubmit {
    int64_t npc_id = 0;
};

/// Hands in at an NPC of the faction war's map.
DECLARE_EVENT(FACTION_WAR_SUBMIT, FactionSubmit);
/// The result of the battle.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FACTIONWAR_RESULT_VIEW, moxproto::m_cross_faction_finish_toc);
