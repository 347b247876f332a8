#pragma once

#include <map>

#include "engine/Node.h"
#include "features/mainScreen/IconFloors.h"

class IconButton;

/// One row of activity icons, anchored at its top right corner and growing to the left. The icons that would reach the
/// player's head stand in the floating window of a last button, "更多".
class IconFloor : public Node {
public:
    /// `number` counts as in IconFloors.
    IconFloor(int number, std::function<void()> onIconTapped);

    /// The row of the screen in which the floor is seen, from 1 at the top.
    int row() const { return isFoldedSet() ? number_ - IconFloors::UNFOLDED_COUNT : number_; }
    bool isFoldedSet() const { return number_ > IconFloors::UNFOLDED_COUNT; }
    /// How many buttons a floor holds at most.
    static int capacityOf(int number);
    /// The special boss takes the corner below the mini-map.
    static bool isHaveSpeBoss();

    /// Adds, removes and moves buttons to suit the icons that are open now.
    void refresh();
    /// Whether an icon has opened or closed since the last refresh.
    bool isOutdated() const;
    void refreshIcon(const std::string& key);
    /// For an icon that has no room, the button behind which it waits.
    IconButton* buttonOf(const std::string& key) const;
    /// Whether one of its visible buttons lies under this point of the world.
    bool hasButtonAt(Vec2 point) const;

private:
    IconList takeShownIcons();
    IconButton& addButton(const MainUIIconEntry& entry);
    Vec2 getPosXY(int index, const MainUIIconEntry& entry) const;

    int number_;
    std::function<void()> onIconTapped_;
    IconList open_;
    MainUIIconEntry more_;
    std::map<const MainUIIconEntry*, Handle<IconButton>> buttons_;
};
