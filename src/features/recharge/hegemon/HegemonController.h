#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HegemonPanel;

/// The hegemon contest: every reply of its contests, the claim of the consecutive-recharge rewards, the window and
/// the red dot of its main-screen icon.
class HegemonController : public Controller<HegemonController> {
public:
    void init();

private:
    PanelOpener<HegemonPanel> panel_;
};
