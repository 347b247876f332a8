#pragma once

#include <functional>

/// Runs posted work, in real time, until `done` holds: for sockets and web requests. False after `seconds`.
bool drainUntil(const std::function<bool()>& done, double seconds = 10);
