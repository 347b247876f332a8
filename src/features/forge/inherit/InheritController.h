#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class InheritPanel;

/// Opens the inheritance window. Its request and reply are the forge controller's.
class InheritController : public Controller<InheritController> {
public:
    void init();

private:
    PanelOpener<InheritPanel> panel_;
};
