#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "Frames.h"
#include "Instructions.h"
#include "Programs.h"
#include "Target.h"
#include "config/ActIconConstant.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIConfig.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "proto/main_ui.pb.h"
#include "runtime/state/GameGlobal.h"
#include "tables/funcIcons.h"

namespace {

constexpr int WARM_UP_FRAMES = 180, FRAMES = 1200, PERCENTILE_99 = FRAMES * 99 / 100;
/// Long enough that every count-down shows hours, minutes and seconds throughout.
constexpr int64_t COUNT_DOWN_SECONDS = 30'000;
constexpr int64_t LAST_SWITCH = ActIconConstant::CDKEY;
/// Half of a frame at 60 a second for the slow ones, as for the crowd; a fifth of one on average, twice the share of
/// a core that the still city may take, as the glows and count-downs change the screen in many places each frame.
constexpr double SLOWEST_MS = 8, MEAN_MS = 3.3;

/// Every icon of the activity area and of the left column open, with its red dot, its glow and a count-down; every
/// function button with its dot, and the menu of function buttons open. What has no room on its floor stands behind
/// the floor's "更多", whose dot it lights.
void switchEveryIconOn(gallery::LocalWorld& world) {
    const int64_t end = gameGlobal().serverTime + COUNT_DOWN_SECONDS;
    const auto yes = [] { return true; };
    std::vector<std::string> keys;
    for (const auto& [key, entry] : MainUIConfig::getInstance().rightTop) {
        ActivityIcons::add(key, {.gate = yes, .redDot = yes, .glow = yes, .endTime = [end] { return end; }});
        keys.push_back(key);
    }
    for (const auto& [id, entry] : MainUIConfig::getInstance().left) {
        ActivityIcons::add(entry.key, {.redDot = yes});
        keys.push_back(entry.key);
    }
    for (auto row : gameconfig::funcIcons()) FuncNotices::add(row.key(), [] { return int64_t{1}; });

    moxproto::m_icon_list_toc switches;
    for (int64_t id = 1; id <= LAST_SWITCH; ++id) switches.add_icon_list(id);
    world.push(switches);
    for (const std::string& key : keys) ActivityIcons::getInstance().iconChanged.emit(key);
    for (auto row : gameconfig::funcIcons()) FuncNotices::getInstance().refreshed.emit(row.key(), false);
    world.settle();
    gallery::LocalWorld::tap("menuArrow");
    gallery::LocalWorld::advance(1);
}

/// The main screen with every icon on in the main city, frames drawn and presented one after another: their 99th
/// percentile, and the processor time of a frame, which a loaded machine does not stretch.
/// `MAIN_SCREEN_PICTURE=file.png` keeps a picture of the screen that was measured.
void mainScreenEveryIcon(benchmark::State& state) {
    for (auto _ : state) {
        const gallery::BootedClient client;
        gallery::LocalWorld world;
        world.enter();
        switchEveryIconOn(world);
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            // Pictures join their shared pages only when they are decoded.
            if (frame % 30 == 0) Stage::getInstance().screenshot();
            runFrame();
        }
        std::vector<double> wall, processor;
        InstructionCounter instructions;
        for (int frame = 0; frame < FRAMES; ++frame) {
            const double before = threadSeconds();
            instructions.start();
            wall.push_back(millisecondsOf(runFrame));
            instructions.stop();
            processor.push_back((threadSeconds() - before) * 1e3);
        }
        if (const char* picture = std::getenv("MAIN_SCREEN_PICTURE"))
            Stage::getInstance().screenshot().savePng(picture);

        const double processorMean = std::accumulate(processor.begin(), processor.end(), 0.0) / FRAMES;
        for (auto* times : {&wall, &processor}) std::ranges::sort(*times);
        target(state,
               {"a frame of the main screen with every icon on, drawn, 99th percentile", SLOWEST_MS, "ms",
                bare::frameMilliseconds(), instructions.per(FRAMES)},
               wall[PERCENTILE_99]);
        target(state, {"its processor time, 99th percentile", SLOWEST_MS, "ms"}, processor[PERCENTILE_99]);
        target(state, {"its processor time, mean of a frame", MEAN_MS, "ms"}, processorMean);
    }
}
BENCHMARK(mainScreenEveryIcon)->Iterations(1);

}  // namespace
