#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class MissionTaskLoopView;

/// Opens the bounty panel, which stands in for the quest dialog. A bounty's messages are those of any quest.
class BountyController : public Controller<BountyController> {
public:
    void init();

private:
    PanelOpener<MissionTaskLoopView> panel_;
};
