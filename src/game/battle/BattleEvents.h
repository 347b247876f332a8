#pragma once

#include <cstdint>
#include <optional>

#include "runtime/events/EventArgs.h"

struct DeadMonster {
    int64_t monsterid = 0;
    int64_t typeId = 0;
};

struct SkillSwitch {
    int64_t sid = 0;
    /// Absent turns the switch over.
    std::optional<bool> opened{};
};

/// Asks to cast the skill with this id.
DECLARE_EVENT(SKILL_START, int64_t);
DECLARE_EVENT(SKILL_OPEN, SkillSwitch);
DECLARE_EVENT(CLEAR_SKILL_SHORT_CUT);

/// Both come for every monster that dies on the map, while its element is still there.
DECLARE_EVENT(MONSTER_DEAD, DeadMonster);
DECLARE_EVENT(MONSTER_INFO_DEAD, DeadMonster);
/// A fight is over and has left nothing to pick up. It is repeated every second while auto-fight idles.
DECLARE_EVENT(NO_DROP_PICKUP);
