#include "Frames.h"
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

/// The frame that builds the window and the one that applies the list which it fetches.
void openFullBag(benchmark::State& state) {
    const gallery::BootedClient client;
    gallery::LocalWorld world;
    world.enter({.prepare = fillBag});
    for (auto _ : state) {
        openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
        for (int frame = 0; frame < 2; ++frame) runFrame();
        state.PauseTiming();
        closePanel(EventType::OPEN_CLOSE_BAG_VIEW);
        world.settle();
        state.ResumeTiming();
    }
    target(state, {"Opening a full bag of 300 cells", 8, "ms"});
}
BENCHMARK(openFullBag)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
