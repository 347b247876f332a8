#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing {
class TestPartResultArray;
}

/// A copy of the test process that does some costly start once (the arrival in the world) and then, for each `run`,
/// forks a child that goes on from the very state where that start ended: its memory, the manual clock, the seeded
/// chance. No child sees what another did. A child's failures come back by a pipe and fail the test that called `run`,
/// with their own files and lines; a child that crashes, trips a sanitizer or leaks, or does not end within its time,
/// fails it too, and the server goes on with the next. The sanitizer's own report is in the test's output.
class ForkServer {
public:
    /// Forks the server, which runs `start` once in a fresh sandbox of its own and then `work(name)` in a child for
    /// each `run`. To be made while the test's sandbox is fresh: before anything is booted.
    ForkServer(std::function<void()> start, std::function<void(const std::string& name)> work);
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;
    /// Ends the server.
    ~ForkServer();

    /// Has a child do `work(name)`, and reports here what went wrong in it, and in the start.
    void run(const std::string& name, double seconds);

private:
    [[noreturn]] void serve(int commands, int replies);
    std::string runChild(const std::string& name, double seconds);

    std::function<void()> start_;
    std::function<void(const std::string&)> work_;
    std::filesystem::path root_;
    /// Where the server and its children collect their failures.
    const testing::TestPartResultArray* failures_ = nullptr;
    pid_t server_ = -1;
    int commands_ = -1;
    int replies_ = -1;
};

/// Gives each TCP connection whose two ends this process holds (a client's to the local server beside it) a pair of
/// sockets of its own in their place, with the bytes that were on their way: what the child then sends and receives
/// never reaches its parent's, or another child's, connection.
void takePrivateConnections();
