#pragma once

#include "runtime/Controller.h"

/// Adds the high-explosive bosses' tab to the boss instance panel, and shows why an entry to their maps is refused.
class HighExplosiveBossController : public Controller<HighExplosiveBossController> {
public:
    void init();
};
