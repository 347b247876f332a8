#pragma once

#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

class BlackmarketView;

/// The black market: its panel, and its state, asked for again a second after the icons change while it runs.
class BlackmarketController : public Controller<BlackmarketController> {
public:
    void init();

private:
    void updateIconList();

    PanelOpener<BlackmarketView> panel_;
    Deadline refresh_;
};
