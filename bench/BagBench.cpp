#include <fmt/format.h>
#include <cstdlib>
#include <optional>

#include "Frames.h"
#include "Instructions.h"
#include "Target.h"
#include "devserver/domains/Bag.h"
#include "engine/TexturePage.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "game/items/BagModel.h"
#include "runtime/events/Dispatcher.h"

namespace {

/// A different item in each of the 300 cells.
void fillBag(devserver::Server&, devserver::Player& player) {
    auto cells = devserver::Bag::container(player);
    cells.setOpened(BagModel::BAG_MAX_GRID_NUM);
    for (const auto row : gameconfig::itemVO()) {
        if (cells.freeCells() == 0) break;
        if (!row.isAutoUse()) cells.put(devserver::Bag::make(player, {row.typeid_(), row.maxStack()}));
    }
}

/// With `BENCH_VERBOSE`, what each step of the first opening took: the processor time, the page faults and the times
/// a texture page grew or shrank.
template <class Step>
void told(const char* what, bool tell, Step step) {
    const double start = threadSeconds();
    const ThreadUsage before = ThreadUsage::now();
    const uint64_t growths = TexturePage::getGrowthCount();
    step();
    if (tell)
        fmt::print("  {}: {:.2f} ms, {} faults, {} page growths\n", what, (threadSeconds() - start) * 1e3,
                   (ThreadUsage::now() - before).faults, TexturePage::getGrowthCount() - growths);
}

/// The frame that builds the window and the one that applies the list which it fetches. The city has been on show
/// before the bag first opens on it, as before a player's tap: the window's first frame and the city's pictures are
/// not the bag's.
void openFullBag(benchmark::State& state) {
    const gallery::BootedClient client;
    gallery::LocalWorld world;
    world.enter({.prepare = fillBag});
    showForHalfASecond();
    std::optional<double> first;
    InstructionCounter instructions;
    for (auto _ : state) {
        const double start = threadSeconds();
        const bool tell = !first && std::getenv("BENCH_VERBOSE");
        instructions.around([tell] {
            told("the tap", tell, [] { openPanel(EventType::OPEN_CLOSE_BAG_VIEW); });
            told("the frame that applies the list", tell, runFrame);
            told("the frame after", tell, runFrame);
        });
        if (!first) first = (threadSeconds() - start) * 1e3;
        state.PauseTiming();
        closePanel(EventType::OPEN_CLOSE_BAG_VIEW);
        world.settle();
        state.ResumeTiming();
    }
    target(state, {.what = "Opening a full bag of 300 cells",
                   .atMost = 8,
                   .instructions = instructions.per(static_cast<double>(state.iterations()))});
    // The first decodes the goods' icons, rasterises their glyphs and reads the tables that the cells show.
    target(state, {"Its first opening, processor time", 16, "ms"}, first.value_or(0));
}
BENCHMARK(openFullBag)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
