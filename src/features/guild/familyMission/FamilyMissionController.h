#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FamilyJobRewardView;

/// Gives the guild panel its mission tab, and opens the post rewards above the panels.
class FamilyMissionController : public Controller<FamilyMissionController> {
public:
    void init();
    void openJobRewards();

private:
    PanelOpener<FamilyJobRewardView> jobRewards_;
};
