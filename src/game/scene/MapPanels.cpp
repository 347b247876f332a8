/*
 * Holds one entry per added panel, with its map test and cue, and walks the list to open or close
 * panels. An arrival closes first, then signals, then opens.
 */
#include "game/scene/MapPanels.h"

#include "base/Containers.h"
#include "config/derived/Instances.h"
#include "ui/windows/PanelOpener.h"

void MapPanels::add(PanelSlot& panel, MapTest belongsTo, MapPanelCue cue) {
    getInstance().entries_.push_back({panel, std::move(belongsTo), cue});
}

MapTest MapPanels::ofMap(int64_t mapId) {
    return [mapId](int64_t other) { return other == mapId; };
}

MapTest MapPanels::ofCopyType(std::vector<int64_t> copyTypes) {
    return [copyTypes = std::move(copyTypes)](int64_t mapId) {
        // A map without a row in the table belongs to no copy type.
        const auto* row = gameconfig::allEveryDayFBVO().find(mapId);
        return row && contains(copyTypes, row->copyType());
    };
}

void MapPanels::open(int64_t mapId, MapPanelCue cue) {
    for (const Entry& entry : getInstance().entries_) {
        if (entry.panel && entry.cue == cue && entry.belongsTo(mapId)) entry.panel->open();
    }
}

void MapPanels::closeOthers(int64_t mapId) {
    for (const Entry& entry : getInstance().entries_) {
        // Each entry is judged alone: a panel added twice is closed if either test rejects the
        // map, so maps it should stay open across belong in one test.
        if (entry.panel && entry.panel->isOpen() && !entry.belongsTo(mapId)) entry.panel->close();
    }
}

void MapPanels::arriveOn(int64_t mapId) {
    closeOthers(mapId);
    getInstance().arriving.emit(mapId);
    open(mapId, MapPanelCue::Arrival);
}
