#include "gallery/Samples.h"
#include "features/festival/panel/JieRiModel.h"

namespace gallery {
namespace {

/// How long after entering the world the client asks for the festivals, and a second for the answer.
constexpr double LOGIN_ASKS_WITHIN = 6;

/// The festivals are known before the panel opens, from the list that the login asked for: asked again, the server
/// would say once more in the chat that they run.
void awaitFestivals(LocalWorld&) {
    LocalWorld::advanceUntil([] { return JieRiModel::getInstance().isFestivalIng(); }, LOGIN_ASKS_WITHIN);
}

const Samples panelSamples{
    {.name = "JieRiView", .prepare = awaitFestivals},
    {.name = "JieRiView.logs",
     .prepare = awaitFestivals,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("抽奖记录"); }},
};

}  // namespace
}  // namespace gallery
