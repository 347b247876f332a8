#pragma once

#include "features/mainScreen/BuffList.h"
#include "ui/controls/UIButton.h"

/// Counts the buffs that are meant to be seen, and opens their list.
class BuffButton : public UIButton {
public:
    explicit BuffButton(bool isMySelf);

    void show(BuffMap buffs);

private:
    BuffListOptions list_;
    DigitLabel& count_;
};
