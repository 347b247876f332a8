#pragma once

/// The server's ids of the activity icons that it switches on and off.
namespace ActIconConstant {

enum Id : int {
    ICON_GIFTFASHION = 901,
    ICON_HOLIDAYCHEER = 902,
    ICON_ZHANLING = 903,
    ICON_ZA_DAN = 904,
};

}  // namespace ActIconConstant
