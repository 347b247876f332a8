#pragma once

#include <cstdint>

inline constexpr int ICON_STATUS_ON = 1;

/// The ids by which the server switches activities on and off.
namespace ActIconConstant {
enum Id : int64_t {
    REBATE_ACTIVITY = 1,
    SERVER_OPEN_ACTIVITY = 2,
    MERGE_SERVER_ACTIVITY = 3,
    CARNIVAL_ICON = 4,
    FISHSCORET = 5,
    ICON_ZHIGOU1 = 6,
    ICON_ZHIGOU2 = 7,
    ICON_ZHIGOU3 = 8,
    WEEKEND_KUANGHUAN = 9,
    ICON_GIFTFASHION = 10,
    ICON_HOLIDAYCHEER = 11,
    ICON_ZHANLING = 12,
    ICON_ZA_DAN = 13,
};
}  // namespace ActIconConstant
