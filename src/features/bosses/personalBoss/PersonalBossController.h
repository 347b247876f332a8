#pragma once

#include "runtime/Controller.h"

/// Adds the personal bosses' tab to the boss instance panel.
class PersonalBossController : public Controller<PersonalBossController> {
public:
    void init();
};
