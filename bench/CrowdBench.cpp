#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Frames.h"
#include "Instructions.h"
#include "Programs.h"
#include "Target.h"
#include "base/Random.h"
#include "engine/IdleWork.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/render/Renderer.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "game/battle/CombatEffects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneView.h"
#include "proto/fight.pb.h"
#include "proto/map.pb.h"

namespace {

constexpr int CROWD = 100;
constexpr int WARM_UP_FRAMES = 180;
/// `BENCH_FRAMES` measures that many instead, as under a profiler.
const int FRAMES = std::getenv("BENCH_FRAMES") ? std::max(std::atoi(std::getenv("BENCH_FRAMES")), 1) : 1200;
constexpr int64_t FIRST_ID = 900'000;
constexpr int64_t MONSTER_TYPES[] = {10020001, 10020002, 10020003, 10030003, 10070001, 10070002};

struct Figures {
    double meanMs = 0, slowMs = 0;
    /// The processor time of a frame, on every thread of the process: the drawing threads' too.
    double processorMs = 0;
    int drawCalls = 0;
    /// Of a measured frame on the main thread, the mean: its stirring, tick and drawing, as its time counts them.
    std::optional<double> instructions;
};

double secondsOf(clockid_t clock) {
    timespec time{};
    ::clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

Cell cellInSight() {
    const Cell centre = ElementsManager::getMyPlayer().lastCell;
    return {centre.x + static_cast<int>(Random::between(-9, 9)), centre.y + static_cast<int>(Random::between(-10, 10))};
}

void place(moxproto::p_pos& pos) {
    const Cell cell = cellInSight();
    pos.set_tx(cell.x);
    pos.set_ty(cell.y);
}

/// That many players and as many monsters, all on the screen.
std::vector<Actor*> gather(gallery::LocalWorld& world, int count) {
    moxproto::m_map_slice_enter_toc news;
    for (int i = 0; i < count; ++i) {
        auto& role = *news.mutable_contents()->add_roles();
        role.set_role_id(FIRST_ID + i);
        role.set_role_name(fmt::format("侠客{}", i));
        role.set_category(1 + i % 3);
        role.set_sex(1 + i % 2);
        role.set_hp(100);
        role.set_max_hp(100);
        role.mutable_skin()->set_weapon(1010001 + role.category() * 1000 + i % 5);
        role.mutable_skin()->set_clothes(1020001 + role.category() * 1000 + i % 5);
        place(*role.mutable_pos());
        auto& monster = *news.mutable_contents()->add_monsters();
        monster.set_monsterid(FIRST_ID + i);
        monster.set_typeid_(MONSTER_TYPES[i % std::size(MONSTER_TYPES)]);
        monster.set_hp(50);
        monster.set_max_hp(100);
        place(*monster.mutable_pos());
    }
    world.push(news);
    std::vector<Actor*> crowd;
    for (int i = 0; i < count; ++i) {
        crowd.push_back(ElementsManager::alreadyHavePlayer(FIRST_ID + i));
        crowd.push_back(ElementsManager::alreadyHaveMonster(FIRST_ID + i));
    }
    return crowd;
}

/// Whoever is idle steps or strikes; players cast while there is less than one effect for four actors.
void stir(const std::vector<Actor*>& crowd) {
    for (Actor* actor : crowd) {
        if (!actor->isStand()) continue;
        const bool wantsEffect = SceneView::getInstance().highLayer().getChildrenCount() < std::ssize(crowd) / 4;
        if (Random::chance(0.5)) {
            const Cell goal = cellInSight(), here = actor->mdata.pos;
            actor->walkTo({here.x + std::clamp(goal.x - here.x, -1, 1), here.y + std::clamp(goal.y - here.y, -1, 1)});
            continue;
        }
        Actor& victim = *Random::pick(crowd);
        CombatEffects::showCast(*actor, wantsEffect ? actor->mdata.category * 100 + Random::between(1, 7) : 0, &victim);
        moxproto::p_hurt hurt;
        hurt.set_kind(moxproto::p_hurt::HIT);
        victim.updateCurrentHp(Random::between(1, 99));
        CombatEffects::showHurt(hurt, victim, actor);
    }
}

void waitForDecoding() {
    while (TextureCache::getInstance().isDecoding()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

Figures measure(int count) {
    const gallery::BootedClient client;
    Figures figures;
    std::vector<double> times;
    gallery::LocalWorld world;
    world.enter();
    // The same crowd doing the same things in every run, so that two builds draw the same frames.
    Random::seed(FIRST_ID);
    const std::vector<Actor*> crowd = gather(world, count);
    double allProcessorSeconds = 0;
    InstructionCounter instructions;
    if (!Stage::getInstance().hasWindow()) openPlayersWindow();
    // `BENCH_FRAME_LOG=file` writes a line for each measured frame: what it did beside what it took. Twice the crowd
    // writes file.400.
    const char* logName = std::getenv("BENCH_FRAME_LOG");
    const std::string logFile = !logName ? "" : count == CROWD ? logName : fmt::format("{}.{}", logName, 2 * count);
    const std::unique_ptr<FILE, int (*)(FILE*)> log(logName ? std::fopen(logFile.c_str(), "w") : nullptr, std::fclose);
    if (log) {
        fmt::print(log.get(),
                   "frame ms stir_ms tick_ms draw_ms processor_ms drawn regions drawn_share changed_share whole "
                   "pastes page_growths pictures_left_out main_ms kernel_ms faults waits preempted\n");
    }
    for (int frame = -WARM_UP_FRAMES; frame < FRAMES; ++frame) {
        // Pictures join their shared pages only when they are decoded.
        if (frame < 0 && frame % 30 == 0) Stage::getInstance().screenshot();
        const uint64_t pastesBefore = Renderer::lastDrawn().pastes, growthsBefore = TexturePage::getGrowthCount();
        double stirMs = 0, tickMs = 0, drawMs = 0;
        bool drew = false;
        const double stirStart = secondsOf(CLOCK_PROCESS_CPUTIME_ID);
        if (frame >= 0) instructions.start();
        stirMs = millisecondsOf([&] { stir(crowd); });
        instructions.stop();
        double processorSeconds = secondsOf(CLOCK_PROCESS_CPUTIME_ID) - stirStart;
        // Outside the frame's time: what the frames before and the stirring asked for comes in at this frame's tick,
        // in every run, not at whichever frame its threads, which share the cores with the frames, happen to be done.
        waitForDecoding();
        const double frameStart = secondsOf(CLOCK_PROCESS_CPUTIME_ID), mainStart = threadSeconds();
        const ThreadUsage usageBefore = ThreadUsage::now();
        if (frame >= 0) instructions.start();
        tickMs = millisecondsOf([&] { Stage::getInstance().tick(1.f / 60); });
        drawMs = millisecondsOf([&] { drew = Stage::getInstance().draw(); });
        instructions.stop();
        processorSeconds += secondsOf(CLOCK_PROCESS_CPUTIME_ID) - frameStart;
        const double mainMs = (threadSeconds() - mainStart) * 1000;
        const ThreadUsage usage = ThreadUsage::now() - usageBefore;
        const double took = stirMs + tickMs + drawMs;
        if (frame < 0) continue;
        if (log) {
            const Renderer::Drawn& drawn = Renderer::lastDrawn();
            fmt::print(
                log.get(),
                "{} {:.3f} {:.3f} {:.3f} {:.3f} {:.3f} {:d} {} {:.3f} {:.3f} {:d} {} {} {} {:.3f} {:.3f} {} {} {}\n",
                frame, took, stirMs, tickMs, drawMs, processorSeconds * 1000, drew, drawn.regions, drawn.share,
                drawn.changedShare, drawn.share == 1, drawn.pastes - pastesBefore,
                TexturePage::getGrowthCount() - growthsBefore, Stage::getInstance().getPicturesLeftOut(), mainMs,
                usage.kernelMs, usage.faults, usage.waits, usage.preempted);
        }
        allProcessorSeconds += processorSeconds;
        times.push_back(took);
        // Batched again outside the frame's time: what has been drawn.
        figures.drawCalls = std::max(figures.drawCalls, Stage::getInstance().collect().drawCalls);
        figures.meanMs += times.back() / FRAMES;
    }
    std::ranges::sort(times);
    figures.slowMs = times[FRAMES * 99 / 100];
    figures.processorMs = allProcessorSeconds * 1000 / FRAMES;
    figures.instructions = instructions.per(FRAMES);
    return figures;
}

void crowdFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Figures figures = measure(CROWD);
        target(state,
               {"a frame of 200 fighters and 50 effects, drawn, 99th percentile", 8, "ms", bare::frameMilliseconds(),
                figures.instructions},
               figures.slowMs);
        target(state, {"its processor time on every thread, mean", 8, "ms"}, figures.processorMs);
        state.counters["mean_ms"] = figures.meanMs;
    }
}
BENCHMARK(crowdFrame)->Iterations(1);

void crowdDrawCalls(benchmark::State& state) {
    for (auto _ : state) target(state, {"the draw calls of that crowd", 100, "calls"}, measure(CROWD).drawCalls);
}
BENCHMARK(crowdDrawCalls)->Iterations(1);

/// The crowd measured before and after twice the crowd, and twice the crowd against the two: one after the other in
/// one run, each measurement takes some seconds, and the machine's other work, which slows a crowd's frames by half
/// and more as it comes and goes, would otherwise weigh on one of the two alone.
void crowdDoubled(benchmark::State& state) {
    for (auto _ : state) {
        const double before = measure(CROWD).meanMs;
        const double doubled = measure(2 * CROWD).meanMs;
        const double after = measure(CROWD).meanMs;
        state.counters["crowd_before_ms"] = before;
        state.counters["doubled_ms"] = doubled;
        state.counters["crowd_after_ms"] = after;
        target(state, {"twice that crowd against it", 2.2, "times"}, doubled / ((before + after) / 2));
    }
}
BENCHMARK(crowdDoubled)->Iterations(1);

/// With CITY_MEMORY_PARTS set, on the error stream beside the figure: what its owners hold, in MiB, and the
/// allocator's own account of each of its heaps and of the blocks mapped apart, so that a figure that differs between
/// runs names the part that differed.
void printMemoryParts() {
    constexpr double MIB = 1 << 20;
    const TextureCache& cache = TextureCache::getInstance();
    const BackgroundDecoder* decoder = BackgroundDecoder::existing();
    fmt::print(stderr,
               "held for the pictures {:.1f} MiB (pages {:.1f}, glyphs {:.1f}, wanted ahead {:.1f}; {} pictures), "
               "the decoding threads' buffers {:.1f}\n",
               cache.getHeldBytes() / MIB, TexturePage::getHeldBytes() / MIB,
               Stage::getInstance().getGlyphBytes() / MIB, cache.getWantedBytes() / MIB, cache.getTextureCount(),
               decoder != nullptr ? decoder->getRoom().heldBytes() / MIB : 0.0);
    for (const TexturePage::Account& page : TexturePage::accounts()) {
        const char* pool = page.pool == PagePool::Figures   ? "figures"
                           : page.pool == PagePool::Effects ? "effects"
                                                            : "pictures";
        std::string kinds;
        for (const auto& [kind, count] : page.groupsByKind)
            kinds += fmt::format(" {}:{}", kind.empty() ? "-" : kind, count);
        fmt::print(stderr,
                   "page of {} {} x {}: {} textures, groups{}; {} regions, {} drawn; area {:.1f}% of its rows, drawn "
                   "{:.1f}%; held {:.1f} MiB, kept for it {:.1f} MiB\n",
                   pool, page.side, page.height, page.textures, kinds, page.regions, page.drawnRegions,
                   100.0 * page.area / (double(page.side) * page.height),
                   100.0 * page.drawnArea / (double(page.side) * page.height), page.heldBytes / MIB,
                   page.keptForPageBytes / MIB);
    }
    fmt::print(stderr, "resident: {}\n", residentByKind("self"));
    ::malloc_stats();
}

/// In the player's window, with the local server: printed, and the process ends there, holding all it held then (a
/// heap profiler's account of what was never freed is what the figure counts).
[[noreturn]] void printResidentMebibytesInTheCity(int count) {
    const gallery::BootedClient client;
    openPlayersWindow();
    gallery::LocalWorld world;
    world.enter();
    // As the window's loop does, spare time decodes ahead the panels that the screen opens; BENCH_DECODING=frame
    // leaves that out. Only from here: the world's frames on the manual clock take no time in which a thread could
    // decode the pictures that the way into the world waits for.
    Stage::getInstance().setDecodingInBackground(benchDecoding() != "frame");
    const std::vector<Actor*> crowd = gather(world, count);
    // A frame and its spare time: true while the spare time had work left.
    const auto frame = [] {
        Stage::getInstance().tick(1.f / 20);
        Stage::getInstance().draw();
        return IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(8));
    };
    for (int warmUp = 0; warmUp < WARM_UP_FRAMES; ++warmUp) {
        stir(crowd);
        frame();
    }
    // Then, unstirred, until all that the frames and their spare time asked to decode, ahead or for the crowd, is
    // decoded and handed over: on a core that the decoding threads share with the frames they are still behind them
    // here, and the figure would count fewer pictures than on several cores.
    for (int settling = 0; settling < WARM_UP_FRAMES; ++settling) {
        waitForDecoding();
        if (!frame() && !TextureCache::getInstance().isDecoding()) break;
    }
    // CITY_MEMORY_FRAMES=n plays n frames more as the crowd's measured frames are played, each once the decoding
    // threads are done and without spare time: what the pages hold once the figures have shown the actions and
    // directions that the stirring gives them.
    const char* more = std::getenv("CITY_MEMORY_FRAMES");
    for (int played = 0, frames = more ? std::atoi(more) : 0; played <= frames && frames > 0; ++played) {
        if (played < frames) stir(crowd);
        waitForDecoding();
        Stage::getInstance().tick(1.f / 60);
        Stage::getInstance().draw();
    }
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    if (std::getenv("CITY_MEMORY_PARTS")) printMemoryParts();
    fmt::print("{}\n", pages * ::getpagesize() / (1 << 20));
    std::fflush(stdout);
    std::_Exit(0);
}

/// Measured in a second run of this program, which holds nothing of the other benchmarks.
void memoryInTheCity(benchmark::State& state, const char* name, int count, const Target& goal) {
    for (auto _ : state) {
        if (const char* measured = std::getenv("MEASURE_CITY_MEMORY"))
            printResidentMebibytesInTheCity(std::atoi(measured));
        const auto command =
            fmt::format("MEASURE_CITY_MEMORY={} /proc/{}/exe --benchmark_filter='^{}/'", count, ::getpid(), name);
        const std::unique_ptr<FILE, int (*)(FILE*)> output(::popen(command.c_str(), "r"), ::pclose);
        double mebibytes = 0;
        if (std::fscanf(output.get(), "%lf", &mebibytes) != 1) return state.SkipWithError("the second run failed");
        target(state, goal, mebibytes);
    }
}

void crowdMemory(benchmark::State& state) {
    memoryInTheCity(state, "crowdMemory", CROWD, {"resident memory in that crowded city", 250, "MiB"});
}
BENCHMARK(crowdMemory)->Iterations(1);

void stillCityMemory(benchmark::State& state) {
    memoryInTheCity(state, "stillCityMemory", 0, {"resident memory with the role alone in the city", 160, "MiB"});
}
BENCHMARK(stillCityMemory)->Iterations(1);

/// A watched frame of the still city, called by a name of its own so that a profile can take the watched frames alone:
/// `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*watchedStillFrame*' ...`.
[[gnu::noinline]] bool watchedStillFrame() {
    return runFrame();
}

/// The role alone in the main city, a frame every 60th of a second as the game's loop draws them: the share of a core
/// that the frames take on all the process's threads, the drawing threads' among them; the main thread's own share
/// is shown beside it.
void stillCity(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto FRAME = std::chrono::microseconds(16'667);
    constexpr int WATCHED_FRAMES = 180;
    for (auto _ : state) {
        const gallery::BootedClient client;
        gallery::LocalWorld world;
        world.enter();
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            const auto start = Clock::now();
            runFrame();
            std::this_thread::sleep_until(start + FRAME);
        }
        const auto start = Clock::now();
        const double before = secondsOf(CLOCK_PROCESS_CPUTIME_ID), mainBefore = secondsOf(CLOCK_THREAD_CPUTIME_ID);
        int drawn = 0;
        for (int frame = 0; frame < WATCHED_FRAMES; ++frame) {
            const auto frameStart = Clock::now();
            drawn += watchedStillFrame();
            std::this_thread::sleep_until(frameStart + FRAME);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        // Read before the bare SDL program runs, whose start and watching this process waits for.
        const double share = (secondsOf(CLOCK_PROCESS_CPUTIME_ID) - before) / wall * 100;
        state.counters["main_thread_percent"] = (secondsOf(CLOCK_THREAD_CPUTIME_ID) - mainBefore) / wall * 100;
        state.counters["frames_drawn"] = drawn;
        target(state,
               {"the role alone in the city, still, drawn 60 times a second", 10, "% of a core", bare::stillPercent()},
               share);
    }
}
BENCHMARK(stillCity)->Iterations(1);

}  // namespace
