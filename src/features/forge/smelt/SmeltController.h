#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class SmeltPanel;

/// Opens the smelting window. Its request and reply are the forge controller's.
class SmeltController : public Controller<SmeltController> {
public:
    void init();

private:
    PanelOpener<SmeltPanel> panel_;
};
