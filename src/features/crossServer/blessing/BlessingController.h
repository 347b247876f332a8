#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BlessingEquipmentView;

/// The blessing of equipment that the time traveller of the devil island offers.
class BlessingController : public Controller<BlessingController> {
public:
    void init();

private:
    PanelOpener<BlessingEquipmentView> panel_;
};
