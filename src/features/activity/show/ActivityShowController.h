#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ActivityShowView;

/// The showcase of a new version: opened from its main-screen icon, and by itself once a day after entering the world
/// while the server has its icon on and some tab is marked to force open.
class ActivityShowController : public Controller<ActivityShowController> {
public:
    void init();

private:
    void onGameEnter();

    PanelOpener<ActivityShowView> panel_;
};
