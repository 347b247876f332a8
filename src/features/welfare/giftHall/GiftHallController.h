/*
 * Declares the gift hall's controller, which owns the panel opener and the level its gate compares
 * with.
 */
#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class OpenServerGiftView;

/// Opens the gift hall, from level 45.
class GiftHallController : public Controller<GiftHallController> {
public:
    static constexpr int64_t OPEN_LEVEL = 45;

    void init();

private:
    PanelOpener<OpenServerGiftView> panel_;
};
