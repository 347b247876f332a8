#pragma once

#include "features/mainScreen/head/BuffWatcher.h"
#include "ui/windows/BaseLayer.h"

/// The player's own head: portrait, level, power, life and mana, and the buttons around them.
class MainUIHeadLayer : public BaseLayer {
protected:
    void build() override;

private:
    void addIdentity();
    void addBars();
    void showHp(float seconds);
    void showMp(float seconds);
    void showBar(const std::string& name, int64_t value, int64_t maximum, float seconds);
    void addBuffButton();
    void checkUpgradeDrug(bool justUsed);

    BuffWatcher buffWatcher_;
};
