/*
 * Runs one local game server on a data folder until a signal stops it. The command line fills the
 * options, `serve` locks the folder, and a loop on the main thread then polls the server. The
 * client's options are kept in a file in that folder, so a second start on the same folder can
 * hand out those of the running server and end with success.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <thread>

#include "base/Log.h"
#include "base/Text.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GameMaster.h"
#include "platform/Files.h"

namespace {

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);
// The running server takes the lock before it writes its options; this wait gives it time to do
// so.
constexpr auto OTHER_SERVER_START_TIME = std::chrono::seconds(1);

// Written by the signal handler and read by the loop, hence a type that a handler may set.
volatile std::sig_atomic_t stopping = 0;

/// Two servers on one folder would overwrite each other's roles. The lock ends with the process.
bool lockFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The descriptor stays open, since closing it would release the lock. With LOCK_NB a second
    // server is refused at once instead of waiting.
    return ::flock(::open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600), LOCK_EX | LOCK_NB) == 0;
}

void serve(const devserver::ServerOptions& options, const std::string& announceTo) {
    const auto announcement = options.dataFolder / "client-options";
    const auto announce = [&] {
        // Copies from the folder's file, which works alike for this server's options and for
        // another's.
        if (!announceTo.empty()) files::write(announceTo, files::read(announcement).value_or(""));
    };
    if (!lockFolder(options.dataFolder)) {
        fmt::print("A local server is already running on {}.\n", options.dataFolder.native());
        std::this_thread::sleep_for(OTHER_SERVER_START_TIME);
        return announce();
    }
    devserver::Server server(options);
    const auto clientOptions = server.clientOptions();
    // Must precede `announce`, which reads this file back.
    files::write(announcement, text::join(clientOptions, "\n") + "\n");
    announce();
    fmt::print("Local server on port {}. Client options: {}\n", server.port(), text::join(clientOptions, " "));
    // Into a pipe, stdout is buffered in blocks, and the line would stay unseen while the loop
    // runs.
    std::fflush(stdout);
    while (!stopping) {
        server.poll();
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

}  // namespace

int main(int argc, char** argv) {
    devserver::ServerOptions options{.port = 18081, .web = true, .webPort = 18080, .developers = {}};
    std::string dataFolder;
    std::string announceTo;

    CLI::App app("A local game server for development; it listens on loopback only.");
    // Options take over these defaults when they are added, so this comes first.
    app.option_defaults()->always_capture_default();
    // The help of the developer's commands is that of the commands that the domains register.
    app.footer([] { return devserver::Server().domain<devserver::GameMaster>().usage(); });
    app.add_option("--port", options.port, "Port of the game socket; 0 takes any")->check(CLI::Range(0, 65535));
    app.add_option("--web-port", options.webPort, "Port of the web side; 0 takes any")->check(CLI::Range(0, 65535));
    app.add_option("--data", dataFolder, "Folder of the saved roles (default: $XDG_DATA_HOME/embersong/devserver)");
    app.add_option("--opening-day", options.openingDay, "Which day of the server's life today is")
        ->check(CLI::PositiveNumber);
    app.add_flag("--review", options.review, "Answer logins as a review server");
    app.add_option("--agent", options.agent, "The channel whose rows of the per-channel tables the client picks");
    app.add_option("--developer", options.developers,
                   "An account whose client may give developer commands; \"*\" for every one (default: none)");
    app.add_option("--announce", announceTo, "File to write the client's options to, one a line, once listening");
    // Returns from `main` on `--help` or a bad argument, before the log is opened or a folder is
    // made.
    CLI11_PARSE(app, argc, argv);

    Log::open();
    // The handler only sets the flag, so the loop ends normally and the server's destructor runs.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { stopping = 1; });
    int exitCode = 0;
    try {
        options.dataFolder = dataFolder.empty() ? Files::getInstance().writableFolder() / "devserver"
                                                : std::filesystem::path(dataFolder);
        serve(options, announceTo);
    } catch (const std::exception& error) {
        fmt::print(stderr, "devserver: {}\n", error.what());
        exitCode = 1;
    }
    // The server was local to `serve` and is gone by now, so it cannot outlive the singletons.
    Singletons::destroyAll();
    return exitCode;
}
