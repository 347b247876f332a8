#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <thread>

#include "Target.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "gallery/FreshClient.h"
#include "gallery/LocalWorld.h"
#include "platform/Files.h"
#include "runtime/state/GameGlobal.h"

namespace {

namespace fs = std::filesystem;
using Time = std::chrono::steady_clock;

double secondsSince(Time::time_point start) {
    return std::chrono::duration<double>(Time::now() - start).count();
}

fs::path userFolder() {
    return fs::temp_directory_path() / fmt::format("embersong-startup-{}", ::getpid());
}

/// The real program on the software renderer, with a local server to ask for its lists.
class RunningClient {
public:
    explicit RunningClient(devserver::Server& server) : server_(server) {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "embersong";
        std::vector<std::string> arguments = server.clientOptions();
        arguments.insert(arguments.begin(), {program, "--debug", "--mute", "--data", folder_});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        fs::create_directories(folder_);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        posix_spawn_file_actions_t redirect;
        posix_spawn_file_actions_init(&redirect);
        posix_spawn_file_actions_addopen(&redirect, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT, 0600);
        const int error = ::posix_spawn(&process_, program.c_str(), &redirect, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&redirect);
        if (error != 0) throw std::runtime_error("cannot start " + program.native());
    }

    ~RunningClient() {
        ::kill(process_, SIGKILL);
        ::waitpid(process_, nullptr, 0);
        fs::remove_all(folder_);
    }

    bool waitForLogin() {
        return serve(10, [this] { return text::contains(files::read(log_).value_or(""), "login screen is drawn"); });
    }

    /// Until `done` holds, or for that long.
    bool serve(
        double seconds, const std::function<bool()>& done = [] { return false; }) {
        for (const auto start = Time::now(); secondsSince(start) < seconds;) {
            if (done()) return true;
            server_.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    double residentMebibytes() const { return figure("statm", 2) * ::getpagesize() / (1 << 20); }
    double cpuSeconds() const { return figure("schedstat", 1) / 1e9; }

private:
    double figure(const char* file, int place) const {
        std::ifstream numbers(fmt::format("/proc/{}/{}", process_, file));
        double number = 0;
        while (place-- > 0) numbers >> number;
        return number;
    }

    devserver::Server& server_;
    fs::path folder_ = userFolder();
    fs::path log_ = folder_ / "log";
    pid_t process_ = 0;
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

void startToLoginScreen(benchmark::State& state) {
    atLoginScreen(state, [&](RunningClient&, double seconds) { state.SetIterationTime(seconds); });
    target(state, {"Process start to a drawn login screen", 0.25, "s"});
}
BENCHMARK(startToLoginScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void memoryAtLoginScreen(benchmark::State& state) {
    atLoginScreen(state, [&](RunningClient& client, double) {
        client.serve(0.5);
        target(state, {"Resident memory at the login screen", 100, "MiB"}, client.residentMebibytes());
    });
}
BENCHMARK(memoryAtLoginScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void stillLoginScreen(benchmark::State& state) {
    constexpr double WATCHED_SECONDS = 2;
    atLoginScreen(state, [&](RunningClient& client, double) {
        client.serve(1.5);
        const double before = client.cpuSeconds();
        client.serve(WATCHED_SECONDS);
        target(state, {"A still login screen", 5, "% of a core"},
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
