#include <fmt/format.h>
#include <unistd.h>

#include "Programs.h"
#include "Target.h"
#include "engine/Stage.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "runtime/state/GameGlobal.h"

namespace {

using Time = std::chrono::steady_clock;

double secondsSince(Time::time_point start) {
    return std::chrono::duration<double>(Time::now() - start).count();
}

/// The real program against a local server, on the display and renderer that a player's `./run` gives.
class RunningClient : public RunningProgram {
public:
    explicit RunningClient(devserver::Server& server)
        : RunningProgram("embersong", arguments(server), [&server] { server.poll(); }) {}

    bool waitForLogin() { return waitForLog("login screen is drawn"); }

private:
    static std::vector<std::string> arguments(devserver::Server& server) {
        std::vector<std::string> options = server.clientOptions();
        options.insert(options.begin(), {"--debug", "--mute", "--data", std::string(RunningProgram::FOLDER)});
        return options;
    }
};

/// Calls `measure` on a client at its login screen, with the seconds that it took to get there.
void atLoginScreen(benchmark::State& state, const std::function<void(RunningClient&, double)>& measure) {
    Singletons::destroyAll();
    devserver::Server server({.web = true});
    for (auto _ : state) {
        const auto start = Time::now();
        RunningClient client(server);
        if (!client.waitForLogin()) return state.SkipWithError("the login screen did not come");
        measure(client, secondsSince(start));
    }
}

/// The median of five starts, since under load a start now and then waits long for a core.
void startToLoginScreen(benchmark::State& state) {
    std::vector<double> starts;
    atLoginScreen(state, [&](RunningClient&, double seconds) {
        starts.push_back(seconds);
        state.SetIterationTime(seconds);
    });
    if (starts.empty()) return;
    target(state, {"Process start to a drawn login screen, median", 0.25, "s", bare::secondsToDrawnWindow()},
           median(starts));
}
BENCHMARK(startToLoginScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void memoryAtLoginScreen(benchmark::State& state) {
    std::vector<double> figures;
    atLoginScreen(state, [&](RunningClient& client, double) {
        client.serve(0.5);
        figures.push_back(client.residentMebibytes());
        if (std::getenv("LOGIN_MEMORY_PARTS")) fmt::print(stderr, "{}\n", client.residentParts());
    });
    if (figures.empty()) return;
    target(state, {"Resident memory at the login screen, median", 100, "MiB", bare::residentMebibytes()},
           median(figures));
}
BENCHMARK(memoryAtLoginScreen)->Iterations(5)->Unit(benchmark::kMillisecond);

void stillLoginScreen(benchmark::State& state) {
    constexpr double WATCHED_SECONDS = 2;
    atLoginScreen(state, [&](RunningClient& client, double) {
        client.serve(1.5);
        const double before = client.cpuSeconds();
        client.serve(WATCHED_SECONDS);
        target(state, {"A still login screen", 5, "% of a core", bare::stillPercent()},
               (client.cpuSeconds() - before) / WATCHED_SECONDS * 100);
    });
}
BENCHMARK(stillLoginScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The loading spreads its work over frames, so each counts as at least as long as it would last in a window.
void chosenRoleToWorld(benchmark::State& state) {
    constexpr double SHORTEST_FRAME = 1. / 60;
    for (auto _ : state) {
        const gallery::BootedClient client;
        gallery::LocalWorld world;

        double seconds = 0;
        std::optional<Time::time_point> frameStart;
        Stage::getInstance().frameStarted.connect(world, [&](float) {
            if (gameGlobal().alreadyEnterGame || world.server().players().empty()) return;
            if (frameStart) seconds += std::max(SHORTEST_FRAME, secondsSince(*frameStart));
            frameStart = Time::now();
        });
        world.enter();
        Stage::getInstance().screenshot();
        state.SetIterationTime(seconds + secondsSince(frameStart.value()));
    }
    target(state, {"From the chosen role to the drawn world", 1.5, "s"});
}
BENCHMARK(chosenRoleToWorld)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
