#include <fmt/format.h>

#include <cstdlib>

#include "Frames.h"
#include "Target.h"
#include "engine/IdleWork.h"
#include "gallery/FreshClient.h"
#include "gallery/Tour.h"
#include "ui/windows/PanelOpener.h"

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

/// What the longest frame of a panel's first opening, and of its next one, costs beyond a frame of the screen before
/// it: each frame is rasterised as the window's would be, so that decoding and uploading its pictures count, and
/// rasterising the whole screen is taken out. Before the first, the screen has been on show for half a second, as
/// it is before a player's tap, and its spare time has gone to the idle work.
std::optional<std::pair<double, double>> drawnStallsOf(const gallery::Sample& sample) {
    const gallery::BootedClient client;
    gallery::Tour tour(sample);
    Stage& stage = Stage::getInstance();
    tour.arrive();
    runFrame();
    stage.screenshot();
    IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(500));
    std::vector<PanelSlot*> openBefore;
    for (PanelSlot* slot : PanelRegistry::all()) {
        if (slot->isOpen()) openBefore.push_back(slot);
    }
    const auto drawnFrame = [&] {
        runFrame();
        stage.screenshot();
    };
    const auto opening = [&]() -> std::optional<double> {
        double plain = millisecondsOf(drawnFrame);
        for (int frame = 0; frame < 2; ++frame) plain = std::min(plain, millisecondsOf(drawnFrame));
        const long frameBefore = stage.getFrameCount();
        double longest = millisecondsOf([&] {
            tour.requestOpening();
            drawnFrame();
        });
        if (stage.getFrameCount() > frameBefore + 1) return std::nullopt;
        for (int frame = 0; frame < 5; ++frame) longest = std::max(longest, millisecondsOf(drawnFrame));
        return std::max(longest - plain, 0.0);
    };
    const auto first = opening();
    if (!first) return std::nullopt;
    for (PanelSlot* slot : PanelRegistry::all()) {
        if (slot->isOpen() && std::ranges::find(openBefore, slot) == openBefore.end()) slot->close();
    }
    for (int frame = 0; frame < 3; ++frame) drawnFrame();
    const auto next = opening();
    if (!next) return std::nullopt;
    return std::pair(*first, *next);
}

/// `BENCH_PANELS` as for `openingPanels`.
void openingPanelsDrawn(benchmark::State& state) {
    const auto samples = [] {
        const gallery::FreshClient client;
        return gallery::listSamples();
    }();
    std::vector<std::pair<double, std::string>> first, next;
    for (auto _ : state) {
        for (const gallery::Sample& sample : samples) {
            if (const char* only = std::getenv("BENCH_PANELS"); only && !sample.name.starts_with(only)) continue;
            if (const auto stalls = drawnStallsOf(sample)) {
                first.emplace_back(stalls->first, sample.name);
                next.emplace_back(stalls->second, sample.name);
            }
        }
    }
    for (auto* stalls : {&first, &next}) std::ranges::sort(*stalls, std::greater());
    for (size_t i = 0; i < std::min(SLOWEST_SHOWN, first.size()); ++i) {
        target(state,
               {fmt::format("first opening drawn, {} (slowest {} of {})", first[i].second, i + 1, first.size()), 16},
               first[i].first);
    }
    for (size_t i = 0; i < std::min(SLOWEST_SHOWN, next.size()); ++i) {
        target(state, {fmt::format("next opening drawn, {} (slowest {} of {})", next[i].second, i + 1, next.size()), 4},
               next[i].first);
    }
}
BENCHMARK(openingPanelsDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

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
