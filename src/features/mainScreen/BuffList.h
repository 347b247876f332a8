#pragma once

#include "features/mainScreen/MainUIEvents.h"
#include "proto/role.pb.h"
#include "tables/buffVO.h"

struct BuffListOptions {
    BuffMap buffs{};
    /// Only the own buffs show their time and follow changes.
    bool isMySelf = false;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_BUFF_STATE_VIEW, BuffListOptions);

/// Those that the player is meant to see.
inline BuffMap listedBuffs(BuffMap buffs) {
    std::erase_if(buffs, [](const auto& entry) {
        const auto row = gameconfig::buffVO().findSent(entry.first);
        return !row || !row->isShow();
    });
    return buffs;
}
