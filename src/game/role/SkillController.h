#pragma once

#include "runtime/Controller.h"

/// Keeps SkillModel current.
class SkillController : public Controller<SkillController> {
public:
    void init();

    /// Forgets which skills the player has put on the slots, so that the class's own come back.
    static void clearShortCutList();
};
