#include "gallery/Samples.h"
#include "features/festival/fireworks/FireworkViews.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

/// The show lights its bursts a tick apart, and each fades as it grows: the tour pictures the show a moment after a
/// burst has gone up, while it still stands bright.
void freshBurst(LocalWorld&) {
    constexpr int BRIGHT = 200;
    const auto burstsNow = [] {
        const PanelSlot* slot = PanelRegistry::find("ShowFireWorkEffect");
        return slot && slot->getNode() && std::ranges::any_of(slot->getNode()->getChildren(), [](const Node* burst) {
                   return burst->getOpacity() > BRIGHT;
               });
    };
    LocalWorld::advanceUntil(burstsNow, ShowFireWorkEffect::TICK_SECONDS * 2);
}

const Samples fireworksSamples{
    {.name = "ShowFireWorkEffect", .then = freshBurst},
};

}  // namespace
}  // namespace gallery
