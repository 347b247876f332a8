#pragma once

#include <string>
#include <string_view>

/// Whatever ends the game says why, on the standard error stream and in a small log in the data folder, so that no
/// ending goes unexplained: the player's leaving, the window's closing, a signal, an exception that escaped, a crash,
/// a library that called exit(). Only a kill that no program can hear (SIGKILL) says nothing.
namespace ending {

/// The log's name in the data folder. It holds the endings of the last runs, the newest last.
inline constexpr char LOG_NAME[] = "endings.log";

/// Starts watching for the endings that come from outside the game's own loop: a crash (SIGSEGV, SIGBUS, SIGFPE,
/// SIGILL, SIGABRT) says which signal it was and where, an exception that nothing caught says what it was, a library's
/// exit() says so. SIGINT, SIGTERM and SIGHUP ask the game to end as the window's closing does (`askedBy`), and a
/// second one ends it at once, as the signal would have; SIGPIPE is ignored, so that a write to a closed pipe or socket
/// fails instead of ending the game. Called once, before the window opens; the log is kept in `dataFolder`.
void watch(const std::string& dataFolder);

/// The signal that has asked the game to end ("SIGTERM"), or null while none has.
const char* askedBy();

/// Says why the game ends. An exit() after it says nothing more; a crash or an exception that nothing caught does.
void tell(std::string_view why);
/// Says that the game starts afresh in the same window, and why: the next ending is told again.
void tellRestart(std::string_view why);

}  // namespace ending
