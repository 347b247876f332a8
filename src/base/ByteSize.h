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
