#pragma once

#include <chrono>
#include <functional>

/// Runs posted work, in real time, until `done` holds: for sockets and web requests. False after `seconds`.
bool drainUntil(const std::function<bool()>& done, double seconds = 10);
/// Runs `frame`, a few milliseconds apart, until `done` holds; false once `fewestFrames` and `patience` have passed and
/// the decoding threads have no work left, or have made no headway for a minute (neither a step of
/// `BackgroundDecoder::getSteps` nor processor time of their own), or after half an hour in all. Those threads run at
/// the lowest priority, which on a machine busy at the ordinary priority gets them a hundredth of a core or less: the
/// wait is bounded by their progress, not by the clock, so that it holds at any load and ends where nothing is decoded.
/// Other threads (the one that reads a map's slices) leave no sign of their work: a wait for them gives itself
/// `patience`, since on a machine busy several times over they too take seconds. Only a fault waits that long.
bool decodedUntil(const std::function<bool()>& done, int fewestFrames, const std::function<void()>& frame,
                  std::chrono::seconds patience = {});
/// Frames as the window's loop runs them, with spare time after each, until `done`, or `mostFrames` have passed and
/// nothing is left to decode (`decodedUntil`): for what is decoded ahead.
bool framesUntil(const std::function<bool()>& done, int mostFrames = 500);
