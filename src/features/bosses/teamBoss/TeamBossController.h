#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class TeamBossDropView;

/// The team bosses' panels: the dice roll for a fallen boss's drops.
class TeamBossController : public Controller<TeamBossController> {
public:
    void init();

private:
    PanelOpener<TeamBossDropView> drop_;
};
