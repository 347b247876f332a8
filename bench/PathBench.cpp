/*
 * Times a path search over one seeded grid in two cases: a long route that exists, and a goal
 * closed in on every side. Both benchmarks build the map before their timed loop, so the loop
 * measures findPath alone.
 */
#include "Target.h"
#include "base/Random.h"
#include "platform/MCAstar.h"

namespace {

constexpr int SIDE = 255;
constexpr Cell WALLED_IN{200, 200};

/// Open land with scattered buildings, and one cell that cannot be reached.
PathFinder countryside() {
    Random::seed(1);
    DudadodMcm map(SIDE, SIDE);
    const auto fill = [&](Cell corner, int side, bool open) {
        for (int i = 0; i < side * side; ++i) map.setOpen({corner.x + i % side, corner.y + i / side}, open);
    };
    fill({0, 0}, SIDE, true);
    for (int i = 0; i < 250; ++i) {
        fill({static_cast<int>(Random::between(25, 220)), static_cast<int>(Random::between(25, 220))}, 6, false);
    }
    // Must follow the random buildings: whatever they covered, the cell then ends open and its
    // eight neighbours, from 199 to 201 on both axes, end closed.
    fill({WALLED_IN.x - 1, WALLED_IN.y - 1}, 3, false);
    map.setOpen(WALLED_IN, true);
    PathFinder finder;
    finder.setMap(map);
    return finder;
}

void findPathAcrossTheMap(benchmark::State& state) {
    PathFinder finder = countryside();
    for (auto _ : state) benchmark::DoNotOptimize(finder.findPath({20, 60}, {230, 170}).value());
    target(state, {"findPath across a 255 x 255 grid", 1});
}
BENCHMARK(findPathAcrossTheMap)->Unit(benchmark::kMillisecond);

void findPathToUnreachableCell(benchmark::State& state) {
    PathFinder finder = countryside();
    for (auto _ : state) benchmark::DoNotOptimize(finder.findPath({20, 60}, WALLED_IN));
    target(state, {"findPath to an unreachable cell", 6});
}
BENCHMARK(findPathToUnreachableCell)->Unit(benchmark::kMillisecond);

}  // namespace
