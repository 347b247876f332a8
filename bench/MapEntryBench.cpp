#include "Frames.h"
#include "Target.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"

namespace {

constexpr int FRAMES_AFTER_ENTRY = 30;
constexpr int64_t ROUND_TRIP[] = {100003, 100007, 100011, 100012, 100013, MAIN_CITY_MAP_ID};

/// Each map for the first time. The frames are drawn and presented, and include the local server's work. The window
/// is open before the world is entered, as the player's is: what the world loads meanwhile is decoded as it would be
/// there.
void enteringMaps(benchmark::State& state) {
    const gallery::BootedClient client;
    double longest = 0;
    openPlayersWindow();
    gallery::LocalWorld world;
    world.enter();
    runFrame();
    for (auto _ : state) {
        for (const int64_t mapId : ROUND_TRIP) {
            world.domain<devserver::Maps>().moveTo(world.player(), mapId);
            for (int i = 0; i < FRAMES_AFTER_ENTRY; ++i) longest = std::max(longest, millisecondsOf(runFrame));
        }
    }
    target(state, {"the longest frame on entering a map", 16, "ms"}, longest);
}
BENCHMARK(enteringMaps)->Iterations(1);

}  // namespace
