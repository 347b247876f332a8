#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ActivityView;

/// How often the role has joined each activity, asked on every entry into the world, and the activity hall.
class ActivityController : public Controller<ActivityController> {
public:
    void init();

private:
    PanelOpener<ActivityView> panel_;
};
