#pragma once

#include "runtime/Controller.h"

/// Adds the high-explosive bosses' tab to the boss instance panel.
class HighExplosiveBossController : public Controller<HighExplosiveBossController> {
public:
    void init();
};
