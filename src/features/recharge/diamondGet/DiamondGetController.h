#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DiamondGetView;

/// The online diamond red packet: asks for it at level 80, pops the claim panel up when one waits and lights the
/// main-screen icon while it may be collected.
class DiamondGetController : public Controller<DiamondGetController> {
public:
    void init();

private:
    PanelOpener<DiamondGetView> panel_;
};
