#include "gallery/Samples.h"
#include "features/quests/story/PlotEvents.h"

namespace gallery {
namespace {

void openTalk(LocalWorld& world) {
    openPanel<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>({.plot_type = 1});
    world.advance(2);
}

void showSecondSpeaker(LocalWorld& world) {
    world.tap("speech");
    world.advance(2);
}

void wait(LocalWorld& world) {
    world.advance(2.4);
}

const Samples storySamples{
    {.name = "PlotTalkView", .open = openTalk},
    {.name = "PlotTalkView.ownRole", .open = openTalk, .then = showSecondSpeaker},
    {.name = "PlotClosingView", .then = wait},
};

}  // namespace
}  // namespace gallery
