#pragma once

#include "runtime/Controller.h"

/// Adds the rare bosses' tab to the all-bosses panel.
class RareBossController : public Controller<RareBossController> {
public:
    void init();
};
