#pragma once

#include "features/mainScreen/IconFloors.h"
#include "ui/controls/UIButton.h"

class DigitLabel;
class RedPoint;

/// One icon of the activity area with its glow, red dot and count-down. The node is named after the icon's key.
class IconButton : public UIButton {
public:
    /// `entry` must outlive the button. `onTapped` runs on every tap, before the icon's own action.
    IconButton(const MainUIIconEntry& entry, std::function<void()> onTapped);

    /// Asks the entry again about everything that the button shows.
    void refresh();

protected:
    void build() override;

private:
    void click();
    void openChildren();
    void updateGlow();
    void updateNotice();
    void addBtnToCountDown();
    void createActCountDownLab();
    void tick();

    const MainUIIconEntry& config_;
    std::function<void()> onTapped_;
    Handle<Node> effect_;
    Handle<RedPoint> redPot_;
    Handle<Node> countDownLab_;
    Handle<Node> digitRow_;
    std::array<Handle<DigitLabel>, 3> digits_;  ///< hours, minutes, seconds
    int64_t endTime_ = 0;
};

/// Loops an icon's glow on a button; an empty name is the usual one.
Node& showIconGlow(Node& button, const std::string& effect = {}, bool blend = true);
