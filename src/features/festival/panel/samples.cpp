#include "gallery/Samples.h"
#include "features/festival/panel/JieRiModel.h"

namespace gallery {
namespace {

/// How long after entering the world the client asks for the festivals, and a second for the answer.
constexpr double LOGIN_ASKS_WITHIN = 6;
/// The claim flags that the client asks for a second after the list, and their answer.
constexpr double FLAGS_COME_WITHIN = 1.5;

/// The festivals are known before the panel opens, from the list that the login asked for (asked again, the server
/// would say once more in the chat that they run), and so are the claim flags that follow it, which would otherwise
/// come in while the panel opens.
void awaitFestivals(LocalWorld&) {
    LocalWorld::advanceUntil([] { return JieRiModel::getInstance().isFestivalIng(); }, LOGIN_ASKS_WITHIN);
    LocalWorld::advance(FLAGS_COME_WITHIN);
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
