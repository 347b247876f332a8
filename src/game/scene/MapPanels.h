#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Singleton.h"

class PanelSlot;

/// When an in-map panel appears.
enum class MapPanelCue {
    Arrival,   ///< with the map
    Progress,  ///< when the server tells the instance's kill conditions or its end time
    Owner,     ///< when its feature opens it
};

using MapTest = std::function<bool(int64_t mapId)>;

/// The panels that belong to certain maps. Each is opened at its cue on such a map, stays from one of them to the next
/// and is closed on any other. It draws what it finds in the models: `DungeonModel::run` and `endTime`, or its own.
/// The scene tells it of each arrival, before the news of the map change goes round.
///
///     panel_.define(FbBaseView::rules());
///     MapPanels::add(panel_, MapPanels::ofCopyType({CopyType::GOD_STONE}), MapPanelCue::Progress);
class MapPanels : public Singleton<MapPanels> {
public:
    static void add(PanelSlot& panel, MapTest belongsTo, MapPanelCue cue = MapPanelCue::Arrival);

    static MapTest ofMap(int64_t mapId);
    /// By `copyType` of everyDayFBVO.
    static MapTest ofCopyType(std::vector<int64_t> copyTypes);

    /// Opens the map's panels that have this cue.
    static void open(int64_t mapId, MapPanelCue cue);
    static void closeOthers(int64_t mapId);
    /// An arrival on the map, also from the same map: closes the panels of other maps, tells `arriving`, and opens
    /// the map's panels that come with it.
    static void arriveOn(int64_t mapId);

    /// Told of each arrival between the closing of the other maps' panels and the opening of the map's own: a model
    /// that the panels draw forgets here what belonged to the map left.
    Signal<int64_t> arriving;

private:
    struct Entry {
        Handle<PanelSlot> panel;
        MapTest belongsTo;
        MapPanelCue cue;
    };

    std::vector<Entry> entries_;
};
