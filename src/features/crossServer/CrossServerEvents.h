#pragma once

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_map_monster_statistic_toc;
}  // namespace moxproto

/// The news that a map's monsters were counted, on any map.
DECLARE_EVENT(MAP_MONSTER_STATISTIC, moxproto::m_map_monster_statistic_toc);
DECLARE_EVENT(NOTIFY_ENTER_KFESCORT);
DECLARE_EVENT(NOTIFY_EXIT_KFESCORT);
