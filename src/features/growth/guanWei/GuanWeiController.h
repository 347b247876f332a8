#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GuanWeiPanel;

/// The official rank and seal: their records, asked for on entering the world and after each upgrade that went
/// through, their window, the main screen's "官位" dot and the seal level that other features gate on.
class GuanWeiController : public Controller<GuanWeiController> {
public:
    void init();

private:
    PanelOpener<GuanWeiPanel> panel_;
};
