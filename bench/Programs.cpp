/*
 * Starts sibling executables as child processes and measures them from outside, through their log
 * and the kernel's figures under /proc. The constructor spawns the child with stderr going to a
 * log file, and the waiting calls poll that log while running the idle callback on the caller's
 * thread. The bare namespace builds on this to measure a small SDL program, whose figures are kept
 * for the process and, if BENCH_BARE is set, in a file.
 */
#include "Programs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "Frames.h"
#include "base/Text.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using Time = std::chrono::steady_clock;

double secondsSince(Time::time_point start) {
    return std::chrono::duration<double>(Time::now() - start).count();
}

// The process id keeps concurrent benchmark processes apart, and the counter keeps apart the
// programs that one process starts.
fs::path freshFolder() {
    static int made = 0;
    return fs::temp_directory_path() / fmt::format("embersong-bench-{}-{}", ::getpid(), ++made);
}

}  // namespace

RunningProgram::RunningProgram(const std::string& name, std::vector<std::string> arguments, std::function<void()> idle)
    : idle_(std::move(idle)), folder_(freshFolder()), log_(folder_ / "log") {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / name;
    arguments.insert(arguments.begin(), program);
    // Replaces only an argument that equals the placeholder as a whole, not one that merely
    // contains it.
    std::ranges::replace(arguments, std::string(FOLDER), folder_.native());
    // These pointers lead into the strings of `arguments`, so that vector must stay unchanged
    // until the spawn. The list has to end in a null pointer.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The folder must exist before the spawn, because the child opens its log there while
    // starting.
    fs::create_directories(folder_);
    useDisplayOrMemory();
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT, 0600);
    const int error = ::posix_spawn(&process_, program.c_str(), &redirect, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&redirect);
    if (error != 0) throw std::runtime_error("cannot start " + program.native());
}

RunningProgram::~RunningProgram() {
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
    // Only after waitpid has returned is the child gone and no longer able to write into the
    // folder.
    fs::remove_all(folder_);
}

std::string RunningProgram::log() const {
    return files::read(log_).value_or("");
}

bool RunningProgram::waitForLog(const std::string& line) {
    // Reads the whole log again on each poll, so a line written before the call is found too.
    return serve(10, [&] { return text::contains(log(), line); });
}

// Checks `done` before the first sleep, so a condition that already holds returns at once. With
// the default `done` it simply lets the time pass, still running `idle_` about every millisecond,
// and returns false.
bool RunningProgram::serve(double seconds, const std::function<bool()>& done) {
    for (const auto start = Time::now(); secondsSince(start) < seconds;) {
        if (done()) return true;
        if (idle_) idle_();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

double RunningProgram::residentMebibytes() const {
    // The second field of statm counts resident pages: 2560 pages of 4096 bytes give 10 MiB.
    return figure("statm", 2) * ::getpagesize() / (1 << 20);
}

std::string RunningProgram::residentParts() const {
    return residentByKind(std::to_string(process_));
}

double RunningProgram::cpuSeconds() const {
    // The first field of schedstat is time spent on a CPU, in nanoseconds.
    return figure("schedstat", 1) / 1e9;
}

// Reads `place` numbers, counted from 1, and keeps the last. The result is 0 if the file cannot be
// opened.
double RunningProgram::figure(const char* file, int place) const {
    std::ifstream numbers(fmt::format("/proc/{}/{}", process_, file));
    double number = 0;
    while (place-- > 0) numbers >> number;
    return number;
}

std::string residentByKind(const std::string& process) {
    enum Kind { PROGRAM, LIBRARIES, FILES, SHARED, STACKS, ANONYMOUS, KINDS };
    constexpr const char* NAMES[KINDS] = {"the program",   "libraries", "fonts and other files",
                                          "shared memory", "stacks",    "heap and other anonymous pages"};
    const std::string program = fs::read_symlink(fmt::format("/proc/{}/exe", process)).native();
    std::ifstream maps(fmt::format("/proc/{}/smaps", process));
    double kibibytes[KINDS] = {};
    // Carries over from line to line: a mapping's first line sets it, and the Rss line that
    // follows is added to that kind.
    Kind kind = ANONYMOUS;
    for (std::string line; std::getline(maps, line);) {
        if (line.starts_with("Rss:")) {
            kibibytes[kind] += std::atof(line.c_str() + 4);
            continue;
        }
        // A mapping's first line: its range, then the permissions, offset, device, inode and the name if any.
        const size_t dash = line.find('-'), space = line.find(' ');
        // Tells a mapping's first line from its details by a dash before the first space, as in
        // "7f00-7f10 r-xp".
        if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, name;
        fields >> range >> permissions >> offset >> device >> inode;
        // Takes the rest of the line, since a path may hold spaces. An unnamed mapping leaves
        // `name` empty and ends up as ANONYMOUS.
        std::getline(fields >> std::ws, name);
        // The order decides: a file mapped shared counts as shared memory because permissions are
        // tested before the plain leading slash.
        if (name == program)
            kind = PROGRAM;
        else if (name.find(".so") != std::string::npos)
            kind = LIBRARIES;
        else if (name.starts_with("/dev/shm") || name.starts_with("/SYSV") || permissions.ends_with('s'))
            kind = SHARED;
        else if (name.starts_with("[stack"))
            kind = STACKS;
        else if (name.starts_with("/"))
            kind = FILES;
        else
            kind = ANONYMOUS;
    }
    std::string parts;
    for (int each = 0; each < KINDS; ++each) {
        parts += fmt::format("{}{} {:.1f}", each == 0 ? "" : ", ", NAMES[each], kibibytes[each] / 1024);
    }
    return parts + " MiB";
}

double median(std::vector<double> figures) {
    // Sorts its own copy, so the caller's order is kept. For 1, 2, 3, 4 the result is 2.5.
    if (figures.empty()) return 0;
    std::ranges::sort(figures);
    const size_t middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

namespace bare {

namespace {

constexpr const char* PROGRAM = "bare_sdl";
constexpr const char* DRAWN = "the window is drawn";

struct Figures {
    double seconds = 0, mebibytes = 0, stillPercent = 0, frameMilliseconds = 0;
};

Figures measure() {
    constexpr int STARTS = 5;
    constexpr double WATCHED_SECONDS = 2;
    Figures figures;
    std::vector<double> starts;
    for (int start = 0; start < STARTS; ++start) {
        const auto began = Time::now();
        RunningProgram program(PROGRAM, {});
        if (!program.waitForLog(DRAWN)) throw std::runtime_error("the bare SDL program drew nothing");
        starts.push_back(secondsSince(began));
        // Memory and CPU use come from the first start alone; the other four only add a start
        // time.
        if (start > 0) continue;
        program.serve(0.5);
        figures.mebibytes = program.residentMebibytes();
        const double before = program.cpuSeconds();
        program.serve(WATCHED_SECONDS);
        // CPU seconds over watched seconds: 0.04 s used in 2 s gives 2 percent.
        figures.stillPercent = (program.cpuSeconds() - before) / WATCHED_SECONDS * 100;
    }
    figures.seconds = median(starts);
    RunningProgram frames(PROGRAM, {"120"});
    frames.waitForLog("a frame");
    // Matches from the very start of the log; without a match the figure stays 0.
    std::sscanf(frames.log().c_str(), "the window is drawn, %lf", &figures.frameMilliseconds);
    return figures;
}

/// Once a run: where the benchmarks run each in a process of its own, the first process that asks measures them and
/// leaves them in the file that `BENCH_BARE` names for the others.
const Figures& figures() {
    static const Figures measured = [] {
        const char* kept = std::getenv("BENCH_BARE");
        Figures figures;
        // Reads the four numbers in the order they are written below. If one is missing,
        // everything is measured again.
        if (kept && std::ifstream(kept) >> figures.seconds >> figures.mebibytes >> figures.stillPercent >>
                        figures.frameMilliseconds)
            return figures;
        figures = measure();
        if (kept) {
            // Seventeen significant digits let a double be read back exactly.
            std::ofstream(kept) << fmt::format("{:.17g} {:.17g} {:.17g} {:.17g}\n", figures.seconds, figures.mebibytes,
                                               figures.stillPercent, figures.frameMilliseconds);
        }
        return figures;
    }();
    return measured;
}

}  // namespace

double secondsToDrawnWindow() {
    return figures().seconds;
}

double residentMebibytes() {
    return figures().mebibytes;
}

double stillPercent() {
    return figures().stillPercent;
}

double frameMilliseconds() {
    return figures().frameMilliseconds;
}

}  // namespace bare
