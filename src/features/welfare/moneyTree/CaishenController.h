#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CaishenView;

/// The money tree: its state at entry and after every shake, its panel, and the three requests.
class CaishenController : public Controller<CaishenController> {
public:
    void init();

    static void getReward();
    static void getRewardForce();
    static void clearCD();

private:
    PanelOpener<CaishenView> panel_;
};
