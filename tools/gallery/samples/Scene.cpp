#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "gallery/Samples.h"

namespace gallery {
namespace {

constexpr int64_t MEADOW = 100003;

Sample standingOn(const std::string& name, int64_t mapId, Cell cell) {
    return {.name = "SceneView." + name,
            .view = "sceneView",
            .open =
                [=](LocalWorld& world) {
                    world.domain<devserver::Maps>().moveTo(world.player(), mapId, cell);
                    LocalWorld::settle();
                },
            // A map reaches beyond the screen, and names on it may cross.
            .tolerated = {""}};
}

const Samples samples{standingOn("city", MAIN_CITY_MAP_ID, {83, 63}), standingOn("field", MEADOW, {12, 16})};

}  // namespace
}  // namespace gallery
