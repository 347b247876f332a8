#pragma once

#include <functional>

/// Runs posted work, in real time, until `done` holds: for sockets and web requests. False after `seconds`.
bool drainUntil(const std::function<bool()>& done, double seconds = 10);
/// Frames as the window's loop runs them, with spare time after each, until `done` or `mostFrames` have passed: for
/// what is decoded ahead.
bool framesUntil(const std::function<bool()>& done, int mostFrames = 500);
