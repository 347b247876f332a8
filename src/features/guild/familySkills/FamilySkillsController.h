#pragma once

#include "runtime/Controller.h"

/// Gives the guild panel its skill tab.
class FamilySkillsController : public Controller<FamilySkillsController> {
public:
    void init();
};
