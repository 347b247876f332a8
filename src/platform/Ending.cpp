#include "platform/Ending.h"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>

namespace ending {
namespace {

/// The log is started afresh once it is longer than this: a few hundred endings.
constexpr off_t LOG_LIMIT = 64 * 1024;
constexpr int FRAMES_TOLD = 32;

struct Signal {
    int number;
    const char* name;
};
constexpr Signal CRASHES[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}};
constexpr Signal REQUESTS[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

/// What handled each crash before: the default, or a sanitizer's report, which follows ours.
struct sigaction previousCrashHandlers[std::size(CRASHES)];
std::atomic<bool> told{false};
std::atomic<const char*> askingSignal{nullptr};
int logFile = -1;
std::string path;

/// Only what a signal handler may call: write().
void writeAll(int file, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void writeBoth(const char* text, size_t size) {
    writeAll(STDERR_FILENO, text, size);
    if (logFile >= 0) writeAll(logFile, text, size);
}

void writeBoth(const char* text) {
    size_t size = 0;
    while (text[size] != '\0') ++size;
    writeBoth(text, size);
}

void sayLine(std::string_view why) {
    const std::string line = fmt::format("embersong: the game ends: {}\n", why);
    writeBoth(line.data(), line.size());
}

void onCrash(int number) {
    const char* name = "a signal";
    for (size_t crash = 0; crash < std::size(CRASHES); ++crash) {
        if (CRASHES[crash].number != number) continue;
        name = CRASHES[crash].name;
        // A second crash while this one is told ends the game as the signal would have.
        ::sigaction(number, &previousCrashHandlers[crash], nullptr);
    }
    // Told even after another ending was: a crash on the way out is a finding too.
    told = true;
    writeBoth("embersong: the game ends: it crashed with ");
    writeBoth(name);
    writeBoth("; where:\n");
    void* frames[FRAMES_TOLD];
    const int count = ::backtrace(frames, FRAMES_TOLD);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    if (logFile >= 0) ::backtrace_symbols_fd(frames, count, logFile);
    // Blocked until this returns, and then taken as it was before; a fault's instruction faults again.
    std::raise(number);
}

void onRequest(int number) {
    // A second one ends a game that does not end, as the signal would have.
    if (askingSignal != nullptr) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    for (const Signal& request : REQUESTS) {
        if (request.number == number) askingSignal = request.name;
    }
}

[[noreturn]] void onTerminate() {
    std::string why = "std::terminate was called";
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& error) {
            why = fmt::format("an exception that nothing caught: {}", error.what());
        } catch (...) {
            why = "an exception that nothing caught, of an unknown kind";
        }
    }
    tell(why);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void atExit() {
    if (!told) tell("exit() was called before the game's loop ended (by a library?)");
}

void openLog(const std::string& dataFolder) {
    if (dataFolder.empty()) return;
    path = (std::filesystem::path(dataFolder) / LOG_NAME).string();
    struct stat status {};
    const bool tooLong = ::stat(path.c_str(), &status) == 0 && status.st_size > LOG_LIMIT;
    logFile = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (tooLong ? O_TRUNC : 0), 0644);
}

/// The C library's first backtrace loads the unwinder, which allocates and takes the loader's lock: not something for
/// a signal handler, which may have interrupted the allocator itself. Once done, a backtrace does neither.
void warmUpBacktrace() {
    void* frames[1];
    ::backtrace(frames, 1);
}

void handle(int number, void (*handler)(int), struct sigaction* previous = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, previous);
}

}  // namespace

void watch(const std::string& dataFolder) {
    openLog(dataFolder);
    warmUpBacktrace();
    for (size_t crash = 0; crash < std::size(CRASHES); ++crash)
        handle(CRASHES[crash].number, onCrash, &previousCrashHandlers[crash]);
    // Before the window's library starts: it then leaves these to us rather than taking them.
    for (const Signal& request : REQUESTS) handle(request.number, onRequest);
    handle(SIGPIPE, SIG_IGN);
    std::set_terminate(onTerminate);
    std::atexit(atExit);
}

const char* askedBy() {
    return askingSignal;
}

void tell(std::string_view why) {
    told = true;
    sayLine(why);
}

void tellRestart(std::string_view why) {
    const std::string line = fmt::format("embersong: the game starts afresh: {}\n", why);
    writeBoth(line.data(), line.size());
    told = false;
}

}  // namespace ending
