#pragma once

#include <cstdint>
#include <string>

#include "runtime/events/Dispatcher.h"

namespace moxproto {
class m_map_next_wave_toc;
}

struct SelectedElement {
    int elementType = 0;
    int64_t elementId = 0;
    /// Too common a monster for the target head.
    bool noElementView = false;
};

struct ReleasedElement {
    int eletype = 0;
    int64_t id = 0;
};

struct MonsterOwner {
    int64_t monsterid = 0;
    std::string owner_name;
};

struct SpareTime {
    /// When the stay on the current map ends, in server seconds.
    int64_t countdown = 0;
};

struct AutoFightSwitch {
    bool value = false;
};

/// What is handed on to an NPC's function. The NPC is the request's `npcid`, the tab its `index`.
struct NpcTalkOptions {
    std::any extra_args;
    bool ignoreTask = false;
};

DECLARE_EVENT(NEAR_PLAYER_CHANGE);
DECLARE_EVENT(NEAR_MONSTER_CHANGE);
DECLARE_EVENT(NOTIFY_CHANGE_CELL);
DECLARE_EVENT(NOTIFY_SAFE_AREA, bool);
DECLARE_EVENT(MAP_TRANSFER_SUCC);
DECLARE_EVENT(CLEAR_COLLECT);
DECLARE_EVENT(MONSTER_IS_REMOVE, int64_t);  // the element's id
DECLARE_EVENT(M_MAP_QUIT_TOC, int64_t);     // the id of a role that has left the map
DECLARE_EVENT(SELECT_ELEMENT_CHANGED, SelectedElement);
DECLARE_EVENT(SELECT_ELEMENT_EFF_REMOVE);
DECLARE_EVENT(UNSELECT_ELEMENT_CHANGED, ReleasedElement);
DECLARE_EVENT(UPDATE_MONSTER_OWNER, MonsterOwner);
DECLARE_EVENT(UPDATE_SPARE_TIME, SpareTime);
DECLARE_EVENT(NEXT_WAVE_BOSS, moxproto::m_map_next_wave_toc);
DECLARE_EVENT(TO_AUTO_FIGHT, AutoFightSwitch);
DECLARE_PANEL_OPTIONS(OPEN_NPC_TALK_VIEW, NpcTalkOptions);
