#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/events/EventArgs.h"

/// One call of an NPC's function.
struct NpcFunctionArgs {
    std::string id;  ///< the function's key
    int64_t npcId = 0;
    std::any extra_args{};
    std::optional<int> index{};
    bool ignoreTask = false;
};

/// Runs a function directly: without the NPC's quests and without its gate.
DECLARE_PANEL_OPTIONS(OPEN_NPC_OPTION_VIEW, NpcFunctionArgs);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CASTELLAN_VIEW, NpcFunctionArgs);
