#pragma once

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/DrawingFixture.h"
#include "engine/files/BackgroundDecoder.h"

// The threads that decode pictures behind the frame, found by their names and held on files that they wait to read.

/// The decoding threads of a lane, by the names that they give themselves.
inline std::vector<pid_t> decodingThreads(std::string_view name) {
    std::vector<pid_t> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) threads.push_back(std::stoi(task.path().filename().string()));
    }
    return threads;
}

/// A picture's file that holds up the thread that reads it, whatever the scheduler does: a named pipe, which a reader
/// opens only once something opens it for writing, and reads from only once something is written.
class HeldFile {
public:
    explicit HeldFile(std::filesystem::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path_.string());
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { letGo(); }
    const std::filesystem::path& path() const { return path_; }
    /// Whether a thread has opened the file: it is then held reading until let go.
    bool opened() {
        if (writer_ < 0) writer_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        return writer_ >= 0;
    }
    /// Gives the thread that has opened the file these bytes to read, as fast as it reads them, waiting up to 10 s:
    /// whether it took them all into the pipe.
    bool feed(std::string_view bytes) {
        // A reader that stops reading makes the write fail, not the process end.
        std::signal(SIGPIPE, SIG_IGN);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bytes.empty() && opened() && std::chrono::steady_clock::now() < until) {
            const ssize_t written = ::write(writer_, bytes.data(), bytes.size());
            if (written > 0) {
                bytes.remove_prefix(static_cast<size_t>(written));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return bytes.empty();
    }
    /// Lets a thread that reads the file, or waits to open it, go on: it reads nothing. One that opens it later is
    /// held again.
    void letGo() {
        if (writer_ >= 0) ::close(std::exchange(writer_, -1));
        if (const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
    }

private:
    std::filesystem::path path_;
    int writer_ = -1;
};

/// The threads behind the frame, once they have named themselves.
inline std::vector<pid_t> threadsBehindTheFrame() {
    // Threads just started (after a fork, say) name themselves one by one: one not yet named would take a job free.
    const size_t count = BackgroundDecoder::getInstance().getThreadsAhead();
    std::vector<pid_t> ahead;
    for (int wait = 0; ahead.size() < count && wait < 2500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ahead = decodingThreads("decode ahead");
    }
    return ahead;
}

/// Whether a thread has opened each of the files, waiting for it up to 5 s.
inline bool openedByThreads(const std::vector<std::unique_ptr<HeldFile>>& held) {
    const auto opened = [&held] { return std::ranges::all_of(held, [](const auto& file) { return file->opened(); }); };
    for (int wait = 0; !opened() && wait < 5000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return opened();
}

/// Every thread behind the frame held on a file of its own, as one kept off its core is, each job cancelled once taken
/// so that nothing but those threads reads them: they stay held until let go. None where a thread took none.
inline std::vector<std::unique_ptr<HeldFile>> holdTheThreadsBehindTheFrame() {
    auto& decoder = BackgroundDecoder::getInstance();
    std::vector<std::unique_ptr<HeldFile>> held;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    for (size_t i = 0, count = threadsBehindTheFrame().size(); i < count; ++i) {
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
        jobs.push_back(decoder.decode(held.back()->path().string(), {}, {}));
    }
    if (held.empty() || !openedByThreads(held)) return {};
    for (const auto& job : jobs) BackgroundDecoder::cancel(job);
    return held;
}
