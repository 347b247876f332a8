#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BonFireView;

/// The bonfires of the devil island: the panel of the one the player picks, and the times of the next fires.
class BonfireController : public Controller<BonfireController> {
public:
    void init();

private:
    PanelOpener<BonFireView> panel_;
};
