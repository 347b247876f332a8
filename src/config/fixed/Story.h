#pragma once

#include <cstdint>

/// The cast of the opening story, which differs by the role's class (1 to 3).
namespace story {

inline constexpr int MINION_COUNT = 6;

/// `number` counts from 1.
constexpr int64_t minionTypeId(int category, int number) {
    return 10000010 + (int64_t{category} + 3) * 100 + number;
}

constexpr int64_t bossTypeId(int category) {
    return 10000007 + (int64_t{category} + 3) * 100;
}

}  // namespace story
