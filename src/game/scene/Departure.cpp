/*
 * Remembers a map and the panels open on leaving it, then closes those panels once the role
 * arrives on a different map.
 */
#include "game/scene/Departure.h"

#include <ranges>

#include "engine/Node.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"

Departure Departure::fromHere() {
    return from(gameGlobal().map.mapId);
}

Departure Departure::from(int64_t mapId) {
    Departure departure;
    departure.mapId_ = mapId;
    for (Node* view : PanelManager::views()) departure.panels_.emplace_back(view);
    return departure;
}

void Departure::arriveOn(int64_t mapId) const {
    if (mapId == mapId_) return;
    // From the top down, as the back key would close them.
    for (const Handle<Node>& view : panels_ | std::views::reverse) {
        const auto* entry = dynamic_cast<const PanelEntry*>(view.get());
        // A view that is no PanelEntry has no way to ask to stay, so it closes as well.
        if (!entry || !entry->staysOverMapChange()) PanelManager::popView(view.get());
    }
}
