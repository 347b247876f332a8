#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class NpcLeaderView;

/// Asks for the continents' leaders wherever a statue stands, and has the statues show them.
class StatueController : public Controller<StatueController> {
public:
    void init();

private:
    PanelOpener<NpcLeaderView> panel_;
};
