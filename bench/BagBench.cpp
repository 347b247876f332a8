#include <optional>

#include "Frames.h"
#include "Instructions.h"
#include "Target.h"
#include "devserver/domains/Bag.h"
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
        instructions.around([] {
            openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
            for (int frame = 0; frame < 2; ++frame) runFrame();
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
