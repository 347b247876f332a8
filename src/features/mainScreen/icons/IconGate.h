#pragma once

#include <cstdint>

#include "features/mainScreen/MainUIModel.h"
#include "ui/notices/Tips.h"

/// The gate of a panel that only opens while its main-screen icon is on: says "活动未开启" while it is off.
inline bool isIconOnOrTip(int64_t iconId) {
    if (MainUIModel::getInstance().isIconOn(iconId)) return true;
    ui::showTip("活动未开启");
    return false;
}
