#pragma once

#include <cstdint>

namespace devserver {

/// The holiday's activities run in cycles of this many days from the opening day, as the hub's list of them gives
/// them; what a role counts or claims in one of them starts at none in the next.
inline constexpr int64_t HOLIDAY_DAYS = 10;

}  // namespace devserver
