#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "features/mainScreen/icons/IconHooks.h"
#include "features/quests/map/MapHooks.h"

// The flags of the cross-server flag battles on the map panel, which the championship's final and the guild flag
// battle share.

/// The flags of a battle's list (`flags`, each with its `owner` and `pos`) as the map panel draws them while the role
/// is on the battle's map (`onMap`), and none elsewhere; `ownerOf` reads a flag's owner.
template <class Flags, class OwnerOf>
std::vector<CaptureFlag> flagsOnTheMap(bool onMap, const Flags& flags, OwnerOf ownerOf) {
    std::vector<CaptureFlag> shown;
    if (!onMap) return shown;
    shown.reserve(flags.size());
    for (const auto& flag : flags)
        shown.push_back({.owner = ownerOf(flag.owner()), .pos = {flag.pos().tx(), flag.pos().ty()}});
    return shown;
}

/// While `onMap()`, a tap on the mini-map asks for the battle's flags (`ask`), whose reply opens the map panel.
inline void askFlagsOnMiniMapTap(std::function<bool()> onMap, std::function<void()> ask) {
    iconHooks().miniMapRoutes.push_back([onMap = std::move(onMap), ask = std::move(ask)] {
        if (!onMap()) return false;
        ask();
        return true;
    });
}
