#pragma once

#include "runtime/Controller.h"

/// Adds the boss score's tabs to the two boss panels. The boss score's messages are the boss hall's.
class BossScoreController : public Controller<BossScoreController> {
public:
    void init();
};
