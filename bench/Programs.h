#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A program of this build, started beside the benchmarks with its log in a folder of its own, on the display that
/// the benchmarks draw on.
class RunningProgram {
public:
    /// An argument that stands for the program's own folder.
    static constexpr std::string_view FOLDER = "{folder}";

    /// `idle` runs while the benchmark waits on it: a local server answering, for one.
    RunningProgram(const std::string& name, std::vector<std::string> arguments, std::function<void()> idle = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    /// Until its log holds `line`, for at most 10 seconds.
    bool waitForLog(const std::string& line);
    /// Until `done` holds, or for that long.
    bool serve(
        double seconds, const std::function<bool()>& done = [] { return false; });

    std::string log() const;
    double residentMebibytes() const;
    /// What is resident, by kind (`residentByKind`).
    std::string residentParts() const;
    double cpuSeconds() const;

private:
    double figure(const char* file, int place) const;

    std::function<void()> idle_;
    std::filesystem::path folder_;
    std::filesystem::path log_;
    pid_t process_ = 0;
};

/// The resident memory of a process ("self" for this one) by kind of mapping, in MiB, read from its `smaps`: the
/// program's own file, the libraries, the fonts and other files mapped, shared memory (a window's picture under X),
/// the stacks, and the heap with every other anonymous page (pictures, pages, glyphs, tables). One line.
std::string residentByKind(const std::string& process);

/// The middle figure, or the mean of the middle two; 0 for none.
double median(std::vector<double> figures);

/// The figures of the bare SDL program, each measured once a run, the first time it is asked for.
namespace bare {

double secondsToDrawnWindow();
double residentMebibytes();
/// Of a core, while its window stands still.
double stillPercent();
/// A frame cleared and presented.
double frameMilliseconds();

}  // namespace bare
