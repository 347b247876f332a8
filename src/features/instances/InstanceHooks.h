#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"

inline constexpr int CROSS_ENTER_TYPE_NORMAL = 0, CROSS_ENTER_TYPE_RANDOM = 1;

/// Where other features take part in the instance runtime; they fill these in their `init`. Call the functions through
/// `callHook`.
struct InstanceHooks : HooksOf<InstanceHooks> {
    // Made and destroyed in one place: inline, every file that calls a hook would compile both.
    InstanceHooks();
    ~InstanceHooks();

    /// Further instance maps that are left by the instance quit request.
    std::vector<std::function<bool(int64_t mapId)>> leftByCopyQuit;

    // The quit requests of the features that have their own.
    HOOK(m_race_quit_tos, void());
    HOOK(m_cross_server_quit_tos, void(int64_t mapId));
    HOOK(sendQuitMap, void());
    HOOK(m_halloffame_fb_quit_tos, void());
    HOOK(m_family_defensor_quit_tos, void());

    // What other features ask the server for on entering the world, in this order after the merge events.
    /// The server-merge events, asked only on a merged server.
    HOOK(m_merge_activity_tos, void(int opType));
    HOOK(m_school_infos_tos, void());
    HOOK(sendwardrobeInfo, void());

    /// Moves the role to a cross-server map, also from one to another.
    HOOK(m_cross_server_enter_tos, void(int64_t mapId, int type));

    /// Whether the map is one of the treasure hunter's.
    HOOK(getIsTreasureHunterMap, bool(int64_t mapId));
    /// Shows the hall of fame's failure panel, whole, for the `shendian` row of this map.
    HOOK(onCloseHallFameFailInfoView, void(int64_t templeMapId));

    /// The own role has been killed, which also ends its battle pet.
    Signal<> roleKilled;
    /// A defender has been planted in the tower-defence trial.
    Signal<> update_count;
};

inline InstanceHooks& instanceHooks() {
    return InstanceHooks::getInstance();
}
