/*
 * Floods the local world with chat lines while the stage ticks and collects its frames, and holds
 * the cost to targets. Both benchmarks call measureFlood, which boots a client, opens the chat
 * panel, warms up and then measures one flood; one reports the time and instructions of a frame,
 * the other the heap growth. Each is registered for a single iteration, because the figures are
 * divided by the frames of one flood.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "Instructions.h"
#include "Target.h"
#include "engine/Stage.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "proto/chat.pb.h"
#include "runtime/events/Dispatcher.h"

namespace {

constexpr int FRAMES_A_SECOND = 60, LINES_A_SECOND = 200;

moxproto::m_chat_in_channel_toc worldLine(int number) {
    moxproto::m_chat_in_channel_toc line;
    line.set_succ(true);
    line.set_channel_type(1);
    line.set_msg("烬火深渊的首领刷新了，要来的速度进组&β" + std::to_string(number));
    auto& sender = *line.mutable_role_info();
    sender.set_roleid(1000 + number);
    sender.set_rolename("路人" + std::to_string(number));
    sender.set_vip(number % 3);
    sender.set_super_vip_level(number % 4);
    sender.add_titles(1);
    return line;
}

void floodChat(gallery::LocalWorld& world, int seconds) {
    int sent = 0;
    // The quota is worked out from the total so far, since 200 / 60 is not whole: after frames 1,
    // 2 and 3 the lines sent number 3, 6 and 10, so rounding never adds up.
    for (int frame = 1; frame <= seconds * FRAMES_A_SECOND; ++frame) {
        while (sent < frame * LINES_A_SECOND / FRAMES_A_SECOND) world.player().send(worldLine(sent++));
        Stage::getInstance().tick(1.f / FRAMES_A_SECOND);
        benchmark::DoNotOptimize(Stage::getInstance().collect());
    }
}

struct Figures {
    double millisecondsAFrame = 0;
    double kilobytesGained = 0;
    std::optional<double> instructionsAFrame;
};

/// Ten seconds with the chat panel open, after two that fill every list. The local server's work is included.
Figures measureFlood(benchmark::State& state) {
    constexpr int SECONDS = 10;
    const gallery::BootedClient client;
    Figures figures;
    gallery::LocalWorld world;
    world.enter();
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    floodChat(world, 2);
    // Read after the warm-up, so that what booting and the first lines allocated is left out.
    const double heapBefore = mallinfo2().uordblks;
    const auto start = std::chrono::steady_clock::now();
    InstructionCounter instructions;
    instructions.around([&] {
        for (auto _ : state) floodChat(world, SECONDS);
    });
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // The divisor is 10 * 60 = 600 frames; a second iteration would double the time but not the
    // divisor.
    figures = {took.count() / (SECONDS * FRAMES_A_SECOND), (mallinfo2().uordblks - heapBefore) / 1024,
               instructions.per(SECONDS * FRAMES_A_SECOND)};
    return figures;
}

void chatFloodFrame(benchmark::State& state) {
    const Figures figures = measureFlood(state);
    target(state, {"a frame with 200 chat lines a second", 3, "ms", {}, figures.instructionsAFrame},
           figures.millisecondsAFrame);
}
BENCHMARK(chatFloodFrame)->Iterations(1);

void chatFloodMemory(benchmark::State& state) {
    target(state, {"memory gained by 2000 chat lines", 256, "KB"}, measureFlood(state).kilobytesGained);
}
BENCHMARK(chatFloodMemory)->Iterations(1);

}  // namespace
