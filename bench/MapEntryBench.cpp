#include <benchmark/benchmark.h>

#include <chrono>

#include "Target.h"
#include "app/Client.h"
#include "base/Clock.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "gallery/LocalWorld.h"
#include "platform/LaunchOptions.h"

namespace {

constexpr int FRAMES_AFTER_ENTRY = 30;
constexpr int64_t ROUND_TRIP[] = {100003, 100007, 100011, 100012, 100013, MAIN_CITY_MAP_ID};

double millisecondsOfFrame() {
    const auto start = std::chrono::steady_clock::now();
    Stage::getInstance().tick(1.f / 60);
    benchmark::DoNotOptimize(Stage::getInstance().collect());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Each map for the first time. The frames include the local server's work, but no decoding or rasterising.
void enteringMaps(benchmark::State& state) {
    Singletons::destroyAll();
    const auto userFolder = std::filesystem::temp_directory_path() / "embersong-bench-maps";
    LaunchOptions::getInstance().dataFolder = userFolder;
    Clock::setManual(Clock::unixSeconds());
    Client::getInstance().boot();
    double longest = 0;
    {
        gallery::LocalWorld world;
        world.enter();
        millisecondsOfFrame();
        for (auto _ : state) {
            for (const int64_t mapId : ROUND_TRIP) {
                world.domain<devserver::Maps>().moveTo(world.player(), mapId);
                for (int i = 0; i < FRAMES_AFTER_ENTRY; ++i) longest = std::max(longest, millisecondsOfFrame());
            }
        }
    }
    target(state, {"the longest frame on entering a map", 16, "ms"}, longest);
    Singletons::destroyAll();
    std::filesystem::remove_all(userFolder);
}
BENCHMARK(enteringMaps)->Iterations(1);

}  // namespace
