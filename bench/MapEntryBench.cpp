#include <fmt/format.h>

#include <cstdlib>

#include "Frames.h"
#include "Instructions.h"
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
/// there. The frames go at the pace of the window's loop, each given its 16 ms and its spare time going to the idle
/// work, and pictures are decoded in the background as there (`BENCH_DECODING=frame` decodes them in the frames that
/// draw them); the city is shown for half a second before the first entry, as each map is after its own.
/// `ENTRY_FRAMES=1` prints each entry's longest frame: which it was, and its tick (the local server's work and the
/// messages that the client reads) apart from its drawing, and the main thread's processor time in it; and its first
/// frame.
void enteringMaps(benchmark::State& state) {
    const gallery::BootedClient client;
    const bool told = std::getenv("ENTRY_FRAMES");
    double longest = 0;
    // Those of the longest frame's tick and drawing.
    std::optional<double> longestInstructions;
    InstructionCounter counter;
    openPlayersWindow();
    gallery::LocalWorld world;
    // The way into the world runs on the manual clock, whose frames leave a decoding thread no time: the background
    // decoding starts once the role is in it, before the entries that are measured.
    world.enter();
    Stage::getInstance().setDecodingInBackground(benchDecoding() != "frame");
    showForHalfASecond();
    for (auto _ : state) {
        for (const int64_t mapId : ROUND_TRIP) {
            world.domain<devserver::Maps>().moveTo(world.player(), mapId);
            struct {
                int frame = 0;
                double tick = 0, drawing = 0, processor = 0;
                std::optional<double> instructions;
            } slowest;
            double first = 0;
            for (int i = 0; i < FRAMES_AFTER_ENTRY; ++i) {
                atTheLoopsPace([&] {
                    Stage& stage = Stage::getInstance();
                    const double before = threadSeconds();
                    counter.start();
                    const std::optional<double> counted = counter.count();
                    const double tick = millisecondsOf([&] { stage.tick(1.f / 60); });
                    const double drawing = millisecondsOf([&] { stage.draw(); });
                    const std::optional<double> instructions = counter.since(counted);
                    counter.stop();
                    const double processor = (threadSeconds() - before) * 1000;
                    if (tick + drawing > slowest.tick + slowest.drawing)
                        slowest = {i, tick, drawing, processor, instructions};
                    if (i == 0) first = tick + drawing;
                });
            }
            if (slowest.tick + slowest.drawing > longest) {
                longest = slowest.tick + slowest.drawing;
                longestInstructions = slowest.instructions;
            }
            if (told) {
                fmt::print(
                    "map {}: frame {} the longest, {:.1f} ms: its tick {:.1f} ms, its drawing {:.1f} ms, the main "
                    "thread's processor time {:.1f} ms; the first {:.1f} ms\n",
                    mapId, slowest.frame, slowest.tick + slowest.drawing, slowest.tick, slowest.drawing,
                    slowest.processor, first);
            }
        }
    }
    target(state, {"the longest frame on entering a map", 16, "ms", {}, longestInstructions}, longest);
}
BENCHMARK(enteringMaps)->Iterations(1);

}  // namespace
