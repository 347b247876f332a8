#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JewelerView;

/// Opens the gem merchant's window, which the merchant's NPC offers. Its sale is the forge controller's request.
class JewelerController : public Controller<JewelerController> {
public:
    void init();

private:
    PanelOpener<JewelerView> panel_;
};
