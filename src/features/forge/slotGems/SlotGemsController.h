#pragma once

#include "runtime/Controller.h"

/// Offers the forge its gem tab, on which gems go into the holes of the wear positions.
class SlotGemsController : public Controller<SlotGemsController> {
public:
    void init();
};
