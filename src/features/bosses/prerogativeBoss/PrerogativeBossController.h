#pragma once

#include "runtime/Controller.h"

/// Adds the month-card bosses' tab to the boss instance panel.
class PrerogativeBossController : public Controller<PrerogativeBossController> {
public:
    void init();
};
