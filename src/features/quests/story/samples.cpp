#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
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

/// Both lines are written two seconds after the opening; the story is left a second and a half later, and the
/// picture stands between the two.
void waitForTheLines(LocalWorld& world) {
    world.advance(1.6);
}

const Samples storySamples{
    {.name = "PlotTalkView", .open = openTalk, .differsOnReopening = "the talk goes on by itself"},
    {.name = "PlotTalkView.ownRole", .open = openTalk, .then = showSecondSpeaker},
    {.name = "PlotClosingView", .map = STORY_MAP_IDS[0], .then = waitForTheLines},
    {.name = "PlotMissionView", .map = STORY_MAP_IDS[0]},
};

}  // namespace
}  // namespace gallery
