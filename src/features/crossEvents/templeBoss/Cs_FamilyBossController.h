#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class Cs_FamilyBossFbView;
class Cs_FamilyBossFinishView;

/// The temple boss "珈蓝神殿": its page in the hub, the side panel of its map and the count before each boss.
class Cs_FamilyBossController : public Controller<Cs_FamilyBossController> {
public:
    void init();

private:
    PanelOpener<Cs_FamilyBossFbView> hud_;
    PanelOpener<Cs_FamilyBossFinishView> finish_;
};
