#include <fmt/format.h>

#include <cstdlib>

#include "Frames.h"
#include "Target.h"
#include "gallery/FreshClient.h"
#include "gallery/Tour.h"

namespace {

constexpr size_t SLOWEST_SHOWN = 5;

/// The longest stall of the first opening: the call with its frame, or one of the frames that bring the server's
/// answers. The local server's own work is included. A view that is opened by taps and waits is left out.
std::optional<double> stallOf(const gallery::Sample& sample) {
    const gallery::BootedClient client;
    gallery::Tour tour(sample);
    tour.arrive();
    runFrame();
    // The screen has been shown before anything opens on it: what it holds is decoded and uploaded. A blurred
    // backdrop rasterises it again, which counts.
    Stage::getInstance().screenshot();
    const long frameBefore = Stage::getInstance().getFrameCount();
    double longest = millisecondsOf([&] {
        tour.requestOpening();
        runFrame();
    });
    if (Stage::getInstance().getFrameCount() > frameBefore + 1) return std::nullopt;
    for (int frame = 0; frame < 10; ++frame) longest = std::max(longest, millisecondsOf(runFrame));
    return longest;
}

void openingPanels(benchmark::State& state) {
    const auto samples = [] {
        const gallery::FreshClient client;
        return gallery::listSamples();
    }();
    std::vector<std::pair<double, std::string>> stalls;
    for (auto _ : state) {
        for (const gallery::Sample& sample : samples) {
            if (const char* only = std::getenv("BENCH_PANELS"); only && !sample.name.starts_with(only)) continue;
            if (const auto stall = stallOf(sample)) stalls.emplace_back(*stall, sample.name);
        }
    }
    std::ranges::sort(stalls, std::greater());
    for (size_t i = 0; i < std::min(SLOWEST_SHOWN, stalls.size()); ++i) {
        target(state, {fmt::format("opening {} (slowest {} of {})", stalls[i].second, i + 1, stalls.size()), 16},
               stalls[i].first);
    }
}
BENCHMARK(openingPanels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
