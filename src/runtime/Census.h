#pragma once

#include <cstddef>
#include <cstdint>

/// How much is registered with the runtime, for finding what a closed view has left behind.
namespace Census {

std::size_t listeners();
std::size_t repeatingTimers();
/// How many timeouts and timers have been added so far, a mark for `timeOutsWaitSince`.
std::int64_t timersAdded();
/// Whether a timeout added after that mark has yet to fire.
bool timeOutsWaitSince(std::int64_t added);

}  // namespace Census
