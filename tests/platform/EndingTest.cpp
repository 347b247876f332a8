#include "platform/Ending.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/FreshChildren.h"
#include "support/Sandbox.h"

namespace {

std::string logIn(const std::filesystem::path& folder) {
    std::ifstream log(folder / ending::LOG_NAME);
    return {std::istreambuf_iterator<char>(log), {}};
}

/// By a signal, or with an exit code that is not 0: a sanitizer that reports the crash after us ends it with 1.
bool endedAbnormally(int status) {
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

/// Each way, in a child process of its own, ends it behind the game's loop.
struct WayOut {
    const char* name;
    void (*end)();
    const char* told;
};

constexpr WayOut WAYS_OUT[] = {
    {"crash", [] { std::raise(SIGSEGV); }, "embersong: the game ends: it crashed with SIGSEGV; where:\n"},
    {"abort", [] { std::abort(); }, "embersong: the game ends: it crashed with SIGABRT; where:\n"},
    {"crash on the way out",
     [] {
         ending::tell("the window was closed");
         std::raise(SIGBUS);
     },
     "embersong: the game ends: the window was closed\nembersong: the game ends: it crashed with SIGBUS; where:\n"},
    {"uncaught", [] { std::thread([] { throw std::runtime_error("the socket went away"); }).join(); },
     "embersong: the game ends: an exception that nothing caught: the socket went away\n"},
    {"exit", [] { std::exit(3); },
     "embersong: the game ends: exit() was called before the game's loop ended (by a library?)\n"},
};

}  // namespace

TEST(Ending, EveryWayOutBehindTheGamesLoopSaysWhyOnItsErrorStreamAndInItsLog) {
    const FreshChildren fresh;
    for (const WayOut& way : WAYS_OUT) {
        SCOPED_TRACE(way.name);
        const std::filesystem::path folder = FreshChildren::parentsFolder() / way.name;
        std::filesystem::create_directories(folder);
        EXPECT_EXIT(
            {
                ending::watch(folder.string());
                way.end();
                std::_Exit(0);
            },
            endedAbnormally, "embersong: the game ends: ");
        const std::string log = logIn(folder);
        EXPECT_EQ(log.substr(0, std::string_view(way.told).size()), way.told) << log;
    }
}

TEST(Ending, ASignalAsksTheGameToEndASecondEndsItAClosedPipeDoesNotAndTheExitAfterTheEndingAddsNothing) {
    // The exit runs the destructors of what earlier tests left, too: a child forked from this process would find the
    // threads of those gone and crash joining them.
    const FreshChildren fresh;
    const std::filesystem::path folder = FreshChildren::parentsFolder();
    const auto run = [&folder] {
        ending::watch(folder.string());
        if (ending::askedBy() != nullptr) std::_Exit(2);
        std::raise(SIGTERM);
        if (ending::askedBy() == nullptr || std::string_view(ending::askedBy()) != "SIGTERM") std::_Exit(3);
        int ends[2];
        if (::pipe(ends) != 0) std::_Exit(4);
        ::close(ends[0]);
        if (::write(ends[1], "x", 1) != -1) std::_Exit(5);
        ending::tell("the process was asked to end by SIGTERM");
        std::exit(0);
    };
    // Its own codes of 2 to 5 say which step failed; whatever else, the leak check at exit may make of the 0.
    const auto passed = [](int status) {
        return WIFEXITED(status) && (WEXITSTATUS(status) < 2 || WEXITSTATUS(status) > 5);
    };
    EXPECT_EXIT(run(), passed, "");
    EXPECT_EQ(logIn(folder), "embersong: the game ends: the process was asked to end by SIGTERM\n");

    const auto twice = [&folder] {
        ending::watch(folder.string());
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        std::_Exit(0);
    };
    EXPECT_EXIT(twice(), testing::KilledBySignal(SIGTERM), "") << "a game that does not end is ended by the second";
}
