#include "support/ForkServer.h"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>

#include "app/Client.h"
#include "base/Kept.h"
#include "base/Text.h"
#include "gallery/LocalWorld.h"
#include "game/role/RoleModel.h"
#include "platform/storage/UserDefault.h"
#include "proto/gm.pb.h"
#include "runtime/net/ProtoManager.h"

namespace {

using gallery::LocalWorld;

/// The failure macros take no local names.
ForkServer* forkServer = nullptr;
/// Each child counts from what the server left.
int children = 0;

void childWork(const std::string& name) {
    if (name == "fails") ADD_FAILURE() << "failed in the child";
    if (name == "crashes") std::abort();
    if (name == "hangs") {
        for (;;) ::pause();
    }
    if (name == "counts") EXPECT_EQ(++children, 1) << "a child saw what another did";
}

TEST(ForkServer, AChildsFailuresCrashesAndHangsFailTheCaller) {
    ForkServer server([] {}, childWork);
    forkServer = &server;
    EXPECT_NONFATAL_FAILURE(forkServer->run("fails", 60), "failed in the child");
    EXPECT_NONFATAL_FAILURE(forkServer->run("crashes", 60), "was ended by signal 6");
    EXPECT_NONFATAL_FAILURE(forkServer->run("hangs", 0.5), "hangs did not end within 0.5 s");
    forkServer->run("counts", 60);
    forkServer->run("counts", 60);
}

/// What the start made, and the end ends.
std::string* startsText = nullptr;

/// What the start kept for the next run, which each child keeps, adding to it.
Kept<std::map<std::string, std::string>> keptByTheStart;

void leakingWork(const std::string& name) {
    if (name.starts_with("keeps")) (*keptByTheStart)[name] = std::string(100, 'k');
    if (name == "leaks its own" || name == "keeps a table and leaks") static_cast<void>(new std::string(100, 'c'));
    // The block that held the start's text is reachable no more.
    if (name == "leaks its parent's") new (startsText) std::string();
}

TEST(ForkServer, AChildThatLeaksABlockOfItsOwnOrOfItsParentsFailsTheCaller) {
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
    GTEST_SKIP() << "no leak checker in this build";
#endif
#endif
    ForkServer server(
        [] {
            startsText = new std::string(100, 'p');
            (*keptByTheStart)["start"] = std::string(100, 's');
        },
        leakingWork, [] { delete startsText; });
    forkServer = &server;
    // The first that leaks nothing is checked whole, and the next by their counts.
    forkServer->run("leaks nothing", 60);
    forkServer->run("leaks nothing", 60);
    EXPECT_NONFATAL_FAILURE(forkServer->run("leaks its own", 60), "memory leaked while leaks its own ran");
    EXPECT_NONFATAL_FAILURE(forkServer->run("leaks its parent's", 60), "memory leaked while leaks its parent's ran");
    forkServer->run("leaks nothing", 60);
    // What a child adds to the start's kept values goes with it; the start's stay, and neither is a leak.
    forkServer->run("keeps a table", 60);
    EXPECT_NONFATAL_FAILURE(forkServer->run("keeps a table and leaks", 60),
                            "memory leaked while keeps a table and leaks ran");
}

TEST(ForkServer, EachOfTwoEndsWhenItsCallerEndsIt) {
    auto first = std::make_unique<ForkServer>([] {}, childWork);
    const auto second = std::make_unique<ForkServer>([] {}, childWork);
    first.reset();  // returns once the first server has ended, which the second must not keep waiting
    second->run("counts", 60);
}

/// The client's end of its connection to the local server.
int clientEnd(int serverPort) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = static_cast<int>(text::toInt(entry.path().filename().string()).value_or(-1));
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && peer.sin_family == AF_INET &&
            ntohs(peer.sin_port) == serverPort) {
            return descriptor;
        }
    }
    return -1;
}

LocalWorld* forkedWorld = nullptr;
int forkedClientEnd = -1;

TEST(ForkServer, EachChildGoesOnInTheWorldWithAConnectionAndSettingsOfItsOwn) {
    ForkServer server(
        [] {
            Client::getInstance().boot();
            static LocalWorld arrived;
            forkedWorld = &arrived;
            arrived.enter();
            forkedClientEnd = clientEnd(arrived.server().port());
        },
        [](const std::string& name) {
            EXPECT_EQ(UserDefault::find("child"), std::nullopt) << "a setting of an earlier child";
            UserDefault::setString("child", name);
            const int level = myRole().level();
            moxproto::m_gm_command_tos command;
            command.set_command(fmt::format("level {}", level + 1));
            ProtoManager::send(command);
            EXPECT_TRUE(LocalWorld::advanceUntil([&] { return myRole().level() == level + 1; }, 5));
            // Half a message on its way to the server, which the next child's server must never read.
            ASSERT_GE(forkedClientEnd, 0);
            EXPECT_EQ(::write(forkedClientEnd, "\x7f\x00\x00", 3), 3);
        });
    server.run("first", 120);
    server.run("second", 120);
}

}  // namespace
