#pragma once

#include <fmt/format.h>

#include <string>

/// 1000.00B, 1.50K, 21.03M
inline std::string sizeText(double bytes) {
    constexpr double KILO = 1024, MEGA = KILO * KILO;
    if (bytes > MEGA) return fmt::format("{:.2f}M", bytes / MEGA);
    if (bytes > KILO) return fmt::format("{:.2f}K", bytes / KILO);
    return fmt::format("{:.2f}B", bytes);
}

/// What a text takes of the heap beside itself: nothing while it is short enough to lie within.
inline size_t heapBytesOf(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}
