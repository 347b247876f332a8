#pragma once

#include <array>

#include "features/mainScreen/MainUIConfig.h"

using IconList = std::vector<const MainUIIconEntry*>;

/// The entries of MainUIConfig joined with their rows of `activityIcons2`. Floors 1 to 4 are the rows of the activity
/// area, each by ascending weight; 5 to 7 repeat the icons that stay while it is folded.
class IconFloors {
public:
    static constexpr int UNFOLDED_COUNT = 4, COUNT = 7;

    IconFloors();

    /// Empty for a number that is no floor.
    const IconList& at(int floor) const;

private:
    std::array<IconList, COUNT> floors_;
};
