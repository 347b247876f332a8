#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DailyConsumeView;

/// The daily consumption rewards: the panel, the replies and the main-screen icon's red dot.
class DailyConsumeController : public Controller<DailyConsumeController> {
public:
    void init();

private:
    PanelOpener<DailyConsumeView> panel_;
};
