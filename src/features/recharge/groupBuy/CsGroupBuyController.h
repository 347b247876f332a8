#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CsGroupBuyPanel;

/// The cross-server group buy: its panel, its replies and the red dot of its main-screen icon.
class CsGroupBuyController : public Controller<CsGroupBuyController> {
public:
    void init();

private:
    PanelOpener<CsGroupBuyPanel> panel_;
};
