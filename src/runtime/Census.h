#pragma once

#include <cstddef>

/// How much is registered with the runtime, for finding what a closed view has left behind.
namespace Census {

std::size_t listeners();
std::size_t repeatingTimers();

}  // namespace Census
