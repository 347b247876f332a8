#pragma once

#include <functional>
#include <string>

#include "gallery/Forks.h"

/// A copy of the test process that does some costly start once (the arrival in the world) and then, for each `run`,
/// forks a child that goes on from the very state where that start ended (`gallery::Forks`). A child's failures come
/// back by a pipe and fail the test that called `run`, with their own files and lines; a child that crashes, trips a
/// sanitizer or leaks, or does not end within its time, fails it too, and the server goes on with the next. The
/// sanitizer's own report is in the test's output.
class ForkServer {
public:
    /// Forks the server, which runs `start` once in a fresh sandbox of its own and then `work(name)` in a child for
    /// each `run`. To be made while the test's sandbox is fresh: before anything is booted. A child ends as a test
    /// does: `end` ends what `start` made that outlives the client (a world, say), the client is torn down with what
    /// it added to what the client keeps for the next run (what the server kept stays), and what is left is checked
    /// for leaks. That check is a scan of the whole program's data; it is left out where a count of the child's blocks
    /// shows that it leaked nothing (once `end` leaves nothing of the start's behind, which a child that tours nothing
    /// shows, checked so once a server).
    ForkServer(std::function<void()> start, std::function<void(const std::string& name)> work,
               std::function<void()> end = {});

    /// Has a child do `work(name)`, and reports here what went wrong in it, and in the start.
    void run(const std::string& name, double seconds);

private:
    gallery::Forks forks_;
};
