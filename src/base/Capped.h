#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

/// The range of values that a table or a screen gives a number: its VIP levels, its cells, its rows.
struct CapRange {
    int64_t most;
    int64_t least = 0;
};

/// A number from outside (a server's VIP level, a count of cells or rows, a level to search down from) held to the
/// range that it serves, before it bounds a loop or a count: whatever the server says, the loop is no longer than the
/// table or the screen. A range whose `most` is below its `least` holds every value to `least`.
template <std::signed_integral Value>
constexpr Value capped(Value value, CapRange range) {
    const int64_t most = std::max(range.most, range.least);
    return static_cast<Value>(std::clamp<int64_t>(static_cast<int64_t>(value), range.least, most));
}
