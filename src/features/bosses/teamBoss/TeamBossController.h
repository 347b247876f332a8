#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class TeamBossDropView;

/// The team bosses: their tab of the boss instance panel, whose rooms and dialogs live inside it, and the dice roll
/// for a fallen boss's drops.
class TeamBossController : public Controller<TeamBossController> {
public:
    void init();

private:
    PanelOpener<TeamBossDropView> drop_;
};
