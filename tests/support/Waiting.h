#pragma once

#include <chrono>
#include <functional>

/// Runs posted work, in real time, until `done` holds: for sockets and web requests. False after `seconds`.
bool drainUntil(const std::function<bool()>& done, double seconds = 10);
/// Frames as the window's loop runs them, with spare time after each, until `done` or `mostFrames` have passed (and
/// the patience below): for what is decoded ahead.
bool framesUntil(const std::function<bool()>& done, int mostFrames = 500);

/// Whether a loop of frames that waits for the threads behind the frame goes on after `frame` frames: until
/// `mostFrames` have passed, and on a machine whose every core is busy at the ordinary priority (where those threads
/// get about a hundredth of a core each) at least 30 s from `start`. Only a fault waits that long.
bool stillWaiting(int frame, int mostFrames, std::chrono::steady_clock::time_point start);
