#pragma once

#include "game/widgets/hall/EventHall.h"

/// The returning-player window "荣耀回归": a tab for each running sub-activity, built from the first answer, whose page
/// shows the time left, the period, the rules and the rewards.
class HonorRegressionView : public EventHall {
public:
    HonorRegressionView();

protected:
    void build() override;

private:
    void createTabs();

    bool built_ = false;
};
