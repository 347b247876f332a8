#include "gallery/Samples.h"
#include "features/festival/panel/JieRiEvents.h"

namespace gallery {
namespace {

/// The festivals are known before the panel opens, as after a login.
void askForFestivals(LocalWorld&) {
    dispatchEvent<EventType::REQUEST_FESTIVAL_TIME>();
    LocalWorld::advance(1);
}

const Samples panelSamples{
    {.name = "JieRiView", .prepare = askForFestivals},
    {.name = "JieRiView.logs",
     .prepare = askForFestivals,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("抽奖记录"); }},
};

}  // namespace
}  // namespace gallery
