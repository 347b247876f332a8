#include "gallery/Forks.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include "base/Forking.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"

namespace gallery {
namespace {

using SteadyClock = std::chrono::steady_clock;

void writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

/// A message with its size ahead of it.
void sendMessage(int descriptor, std::string_view message) {
    writeAll(descriptor, fmt::format("{}\n", message.size()));
    writeAll(descriptor, message);
}

/// Reads until the other end closes, or until the deadline; nullopt when the deadline came first.
std::optional<std::string> readToEnd(int descriptor, SteadyClock::time_point deadline) {
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{.fd = descriptor, .events = POLLIN, .revents = 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) return std::nullopt;
        const ssize_t size = ::read(descriptor, chunk.data(), chunk.size());
        if (size < 0 && errno == EINTR) continue;
        if (size <= 0) return bytes;
        bytes.append(chunk.data(), static_cast<size_t>(size));
    }
}

/// Reads one message that `sendMessage` wrote: nullopt when the other end closed first.
std::optional<std::string> receive(int descriptor) {
    std::string size;
    for (char byte = 0; byte != '\n';) {
        if (::read(descriptor, &byte, 1) != 1) return std::nullopt;
        if (byte != '\n') size += byte;
    }
    std::string message(text::toInt(size).value_or(0), '\0');
    for (size_t done = 0; done < message.size();) {
        const ssize_t read = ::read(descriptor, message.data() + done, message.size() - done);
        if (read <= 0) return std::nullopt;
        done += static_cast<size_t>(read);
    }
    return message;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return fmt::format("was ended by signal {} ({})", WTERMSIG(status), ::strsignal(WTERMSIG(status)));
    }
    return fmt::format("ended with status {}", WEXITSTATUS(status));
}

/// One end of a TCP connection that this process holds.
struct End {
    int descriptor;
    sockaddr_in self, peer;
};

bool sameAddress(const sockaddr_in& one, const sockaddr_in& other) {
    return one.sin_addr.s_addr == other.sin_addr.s_addr && one.sin_port == other.sin_port;
}

std::vector<End> connectedEnds() {
    std::vector<End> ends;
    std::error_code error;
    std::vector<int> descriptors;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        if (const auto number = text::toInt(entry.path().filename().string())) descriptors.push_back(int(*number));
    }
    for (const int descriptor : descriptors) {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
        int type = 0;
        socklen_t size = sizeof type;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) continue;
        End end{.descriptor = descriptor, .self = {}, .peer = {}};
        socklen_t selfSize = sizeof end.self;
        socklen_t peerSize = sizeof end.peer;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&end.self), &selfSize) != 0 ||
            end.self.sin_family != AF_INET ||
            ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&end.peer), &peerSize) != 0) {
            continue;
        }
        ends.push_back(end);
    }
    return ends;
}

/// What waits to be read at that end, left where it is.
std::string waiting(int descriptor) {
    int size = 0;
    if (::ioctl(descriptor, FIONREAD, &size) != 0 || size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    const ssize_t read = ::recv(descriptor, bytes.data(), bytes.size(), MSG_PEEK | MSG_DONTWAIT);
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return bytes;
}

/// Puts `replacement` in the place of `descriptor`, which keeps its close-on-exec flag.
void replace(int descriptor, int replacement) {
    const int flags = ::fcntl(descriptor, F_GETFD);
    ::dup2(replacement, descriptor);
    if (flags >= 0) ::fcntl(descriptor, F_SETFD, flags);
}

/// The pipe ends that the live servers' callers hold: a server forked later closes them, so that each server still
/// hears its caller close its own.
std::vector<int>& callersEnds() {
    // Never destroyed: a server held in a static may end after it.
    static auto* ends = new std::vector<int>;
    return *ends;
}

/// Gives each TCP connection whose two ends this process holds (a client's to the local server beside it) a pair of
/// sockets of its own in their place, with the bytes that were on their way: what the child then sends and receives
/// never reaches its parent's, or another child's, connection.
void takePrivateConnections() {
    const std::vector<End> ends = connectedEnds();
    for (const End& one : ends) {
        for (const End& other : ends) {
            if (one.descriptor >= other.descriptor || !sameAddress(one.self, other.peer) ||
                !sameAddress(one.peer, other.self)) {
                continue;
            }
            int pair[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair) != 0) {
                throw std::runtime_error(fmt::format("no socket pair: {}", std::strerror(errno)));
            }
            // What was on its way to one end now waits at its replacement.
            writeAll(pair[1], waiting(one.descriptor));
            writeAll(pair[0], waiting(other.descriptor));
            replace(one.descriptor, pair[0]);
            replace(other.descriptor, pair[1]);
            ::close(pair[0]);
            ::close(pair[1]);
        }
    }
}

/// Forks a child that answers `work()` with a copy of the user folder in `folder` and a connection of its own, and
/// waits for it for at most `seconds`; `name` names it in what went wrong.
Forks::Told forkChild(const std::filesystem::path& folder, const std::string& name, double seconds,
                      const std::function<std::string()>& work) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {.report = {}, .fault = "no pipe for the child"};
    std::fflush(nullptr);
    const pid_t child = forking::fork([&] {
        takePrivateConnections();
        if (Files* files = Files::existing()) files->useCopyOfUserFolder(folder);
    });
    if (child == 0) {
        ::close(report[0]);
        std::string told;
        try {
            told = work();
        } catch (const std::exception& error) {
            told = fmt::format("{} threw: {}", name, error.what());
        }
        std::fflush(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        writeAll(report[1], told);
        ::_exit(0);
    }
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return {.report = {}, .fault = fmt::format("no fork: {}", std::strerror(errno))};
    }
    const auto deadline =
        SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    auto told = readToEnd(report[0], deadline);
    ::close(report[0]);
    if (!told) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!told)
        return {.report = {}, .fault = fmt::format("{} did not end within {} s, and was stopped", name, seconds)};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {.report = std::move(*told), .fault = {}};
    return {.report = std::move(*told),
            .fault = fmt::format("the process that ran {} {} before it had told all", name, howItEnded(status))};
}

}  // namespace

Forks::Forks(std::function<std::string()> start, std::function<std::string(const std::string&)> work)
    : start_(std::move(start)), work_(std::move(work)) {
    int commands[2];
    int replies[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0) {
        throw std::runtime_error(fmt::format("no pipe: {}", std::strerror(errno)));
    }
    // What waits in the buffers would be written again by the server and by each child.
    std::fflush(nullptr);
    server_ = forking::fork();
    if (server_ == 0) {
        ::close(commands[1]);
        ::close(replies[0]);
        for (const int end : std::exchange(callersEnds(), {})) ::close(end);
        serve(commands[0], replies[1]);
    }
    ::close(commands[0]);
    ::close(replies[1]);
    commands_ = commands[1];
    replies_ = replies[0];
    callersEnds().insert(callersEnds().end(), {commands_, replies_});
    if (server_ < 0) throw std::runtime_error(fmt::format("no fork: {}", std::strerror(errno)));
}

Forks::~Forks() {
    std::erase_if(callersEnds(), [this](int end) { return end == commands_ || end == replies_; });
    ::close(commands_);
    ::close(replies_);
    if (server_ > 0) ::waitpid(server_, nullptr, 0);
}

Forks::Told Forks::run(const std::string& name, double seconds) {
    sendMessage(commands_, fmt::format("{} {}", std::llround(seconds * 1000), name));
    auto report = receive(replies_);
    auto fault = receive(replies_);
    if (!report || !fault) return {.report = {}, .fault = "the process that forks the children ended"};
    return {.report = std::move(*report), .fault = std::move(*fault)};
}

void Forks::serve(int commands, int replies) {
    root_ = std::filesystem::temp_directory_path() / fmt::format("embersong-forks-{}", ::getpid());
    LaunchOptions::getInstance().dataFolder = root_ / "user";
    std::string startFault;
    try {
        startFault = start_();
    } catch (const std::exception& error) {
        startFault = fmt::format("the start that the children share failed: {}", error.what());
    }
    while (const auto received = receive(commands)) {
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition tests it
        const std::string& command = *received;
        const size_t space = command.find(' ');
        const double seconds = double(text::toInt(command.substr(0, space)).value_or(60'000)) / 1000;
        const std::string name = command.substr(space + 1);
        const Told told = startFault.empty() ? forkChild(root_ / fmt::format("child-{}", name), name, seconds,
                                                         [&] { return work_(name); })
                                             : Told{startFault, {}};
        sendMessage(replies, told.report);
        sendMessage(replies, told.fault);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    ::_exit(0);
}

}  // namespace gallery
