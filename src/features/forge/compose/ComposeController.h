#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ComposePanel;

/// Opens the compose panel of the special equipment lines; its composes go through the forge's request.
class ComposeController : public Controller<ComposeController> {
public:
    void init();

private:
    PanelOpener<ComposePanel> panel_;
};
