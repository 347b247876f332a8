#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FairyPanel;

/// The fairy line's record and upgrade, its window, and the red dot of its main-screen button.
class FairyController : public Controller<FairyController> {
public:
    void init();

private:
    PanelOpener<FairyPanel> panel_;
};
