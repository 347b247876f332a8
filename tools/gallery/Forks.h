#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace gallery {

/// A copy of this process that does some costly start once (the arrival in the world) and then, for each `run`, forks
/// a child that goes on from the very state where that start ended: its memory, the manual clock, the seeded chance.
/// No child sees what another did. The gallery photographs each panel so, and the panel sweep tours each so.
class Forks {
public:
    /// What a child said, and what went wrong with it: a crash, a status other than 0, its time running out.
    struct Told {
        std::string report;
        std::string fault;
    };

    /// Forks the server, which runs `start` once in a user folder of its own; what `start` answers is what went wrong
    /// in it, and when that is not empty, each `run` answers it as the report without forking. Else each `run` forks
    /// a child that answers `work(name)`, with a connection and a copy of the user folder of its own. Whatever the
    /// caller's process holds, the server holds too: to be made before anything is booted.
    Forks(std::function<std::string()> start, std::function<std::string(const std::string& name)> work);
    Forks(const Forks&) = delete;
    Forks& operator=(const Forks&) = delete;
    /// Ends the server.
    ~Forks();

    /// Has a child do `work(name)`, stopped after `seconds`.
    Told run(const std::string& name, double seconds);

private:
    [[noreturn]] void serve(int commands, int replies);

    std::function<std::string()> start_;
    std::function<std::string(const std::string&)> work_;
    std::filesystem::path root_;
    pid_t server_ = -1;
    int commands_ = -1;
    int replies_ = -1;
};

}  // namespace gallery
