#include "gallery/Samples.h"
#include "features/quests/map/MapHooks.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t PLAINS = 100003, BATTLEFIELD = 10531;
/// The findings of the map's own marks of the role and of where it walks, in the map's picture.
const std::vector<std::string> MARKS{"picture map ", "picture destination "};

std::vector<CaptureFlag> flags() {
    return {{{.family_id = 6, .server_name = "S2", .family_name = "铁血盟"}, {24, 80}}, {{}, {84, 80}}};
}

const Samples mapSamples{
    // The marks of the role and of where it walks stand where the world puts them, over the names as they come.
    {.name = "MapPanel", .tolerated = MARKS},
    {.name = "MapPanel.field", .map = PLAINS, .then = [](LocalWorld& world) { world.tap("map"); }, .tolerated = MARKS},
    // The pointer stands on the ground where the guided NPC is, over the names of the map as they come.
    {.name = "MapPanel.tutorial",
     .prepare = [](LocalWorld&) { dataGlobal().isGuideOpenMapPanel = true; },
     .tolerated = {"点击地面", "picture guideTip", MARKS[0], MARKS[1]},
     .differsOnReopening = "the guide is asked for once, before the first opening, and the first opening spends it"},
    // A tap on the ground sends the role on its way, and the pointer moves to the close button. The role walks on to
    // the NPC once the map is closed, under the screen's sign of a walk under way.
    {.name = "MapPanel.tutorialClose",
     .view = "MapPanel",
     .prepare = [](LocalWorld&) { dataGlobal().isGuideOpenMapPanel = true; },
     .then = [](LocalWorld& world) { world.tap("map"); },
     .tolerated = {MARKS[0], MARKS[1], "node Sprite  is left"}},
    {.name = "MapPanel.battle",
     .map = BATTLEFIELD,
     .prepare = [](LocalWorld&) { mapHooks().getCrossGVGFlagsData = flags; },
     .then =
         [](LocalWorld& world) {
             dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(
                 {BATTLEFIELD, {{1, 10030001, {54, 20}, gameGlobal().serverTime + 600}}});
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
