/*
 * Registers the gallery's samples for the activity panels and layers. Panels are listed by name,
 * with a request where they need options, while the layers bring their own open function.
 */
#include "gallery/Samples.h"
#include "features/activity/play/ActivityPlayEvents.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "features/activity/play/PlayLayers.h"
#include "gallery/LocalWorld.h"
#include "runtime/screen/LayerManager.h"
#include "ui/basics/Nodes.h"

namespace gallery {
namespace {

constexpr int64_t SKY_BOXES = 42;
constexpr int64_t TRIAL_GROUND = 52103;

/// No panel hosts these layers: they stand alone in the window layer.
template <class Layer>
void showLayer(LocalWorld&) {
    // The layer is made with its default constructor, so it shows whatever the models hold at that
    // moment.
    ui::addCentered(LayerManager::windowLayer(), std::make_unique<Layer>());
}

// The detail view appears twice because its options select different content: a timed activity is
// chosen by activityId, a daily dungeon by mapId, here together with the CHECK state.
const Samples playSamples{
    {.name = "ActivityPlayView",
     .differsOnReopening =
         "its rows are ordered and greyed by the time of day as they are built, and not again as it goes on"},
    {.name = "ActivityDetailView",
     .request = {.options = ActivityDetailOptions{._type = ActivityPlayModel::TIMING, .activityId = SKY_BOXES}}},
    {.name = "ActivityDetailView.dungeon",
     .request = {.options = ActivityDetailOptions{._type = ActivityPlayModel::EVERYDAYFB,
                                                  .mapId = TRIAL_GROUND,
                                                  .state = ActivityDetailOptions::CHECK}}},
    {.name = "ActivenessView", .open = showLayer<ActivenessView>},
    {.name = "EveryDayFBActView", .open = showLayer<EveryDayFBActView>},
    {.name = "FactionMissionView", .open = showLayer<FactionMissionView>},
};

}  // namespace
}  // namespace gallery
