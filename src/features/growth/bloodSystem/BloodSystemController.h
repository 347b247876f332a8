#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BloodSystemView;

/// The blood-line panel and the level that the server reports.
class BloodSystemController : public Controller<BloodSystemController> {
public:
    void init();

private:
    PanelOpener<BloodSystemView> panel_;
};
