/*
 * Times two dispatch paths inside the process: a framed protobuf message going from raw bytes to
 * its listener, and an event reaching three listeners. Each handler adds to a tally that is
 * compared with the iteration count afterwards, so a lost delivery fails the benchmark instead of
 * making it look fast.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Allocations.h"
#include "Target.h"
#include "config/messages/MessageCatalog.h"
#include "platform/LaunchOptions.h"
#include "platform/MessageDispatcher.h"
#include "proto/system.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/net/ProtoManager.h"

namespace {

void messageFromBytesToHandler(benchmark::State& state) {
    Singletons::destroyAll();
    const auto userFolder = std::filesystem::temp_directory_path() / "embersong-bench-messages";
    // Set before init, with a temporary folder that is removed at the end.
    LaunchOptions::getInstance().dataFolder = userFolder;
    ProtoManager::init();

    using Reply = moxproto::m_system_heartbeat_toc;
    Owner owner;
    std::int64_t handled = 0;
    // The flag is true in the message sent, so each delivery adds exactly 1.
    ProtoManager::addListenServer<Reply>(&owner, [&](const Reply& reply) { handled += reply.is_merge(); });
    Reply reply;
    reply.set_server_time(1715745600);
    reply.set_is_merge(true);
    // Framed once, outside the loop, so encoding is not part of the time.
    const std::string bytes = MessageCatalog::frame(reply);

    FrameReader reader;
    const auto& onFrame = MessageDispatcher::getInstance().handlers.message;
    for (auto _ : state) {
        // Each pass feeds one whole frame and takes one out, so the reader does not fill up over
        // the run.
        reader.feed(bytes);
        onFrame(*reader.next());
    }
    if (handled != state.iterations()) state.SkipWithError("messages were lost");
    target(state, {"a small message from bytes to handler (200,000 a second)", 5, "us"});

    Singletons::destroyAll();
    std::filesystem::remove_all(userFolder);
}
BENCHMARK(messageFromBytesToHandler);

void eventWithThreeListeners(benchmark::State& state) {
    Owner owner;
    std::int64_t sum = 0;
    for (int i = 0; i < 3; ++i) {
        listen<EventType::SKILL_CD_START>(&owner, [&](const CoolingStart& start) { sum += start.totalTime; });
    }
    // Counted from here, so that registering the listeners is left out.
    const long allocationsBefore = allocationCount();
    for (auto _ : state) dispatchEvent<EventType::SKILL_CD_START>({.sid = 1, .totalTime = 500});
    const long allocations = allocationCount() - allocationsBefore;
    // Each dispatch adds 500 three times: 1,000 iterations must give 1,500,000.
    if (sum != 3 * 500 * static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a listener was not heard");
    target(state, {"an event with three listeners", 100, "ns"});
    target(state, {"allocations of an event with three listeners", 0, "per event"},
           static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(eventWithThreeListeners);

}  // namespace
