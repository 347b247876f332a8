#pragma once

#include "runtime/Controller.h"

/// Adds the all-people welfare to the welfare hall.
class QuanMinFuLiController : public Controller<QuanMinFuLiController> {
public:
    void init();
};
