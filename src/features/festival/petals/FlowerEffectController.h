#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FlowerEffectView;

/// Plays the falling petals that show-off broadcasts and weddings ask for, one rain at a time.
class FlowerEffectController : public Controller<FlowerEffectController> {
public:
    void init();

    /// From the moment a rain is made until it ends; requests meanwhile are dropped, not queued.
    bool isFlowerEffectExist() const { return exists_; }
    /// The rain's time is up: it goes, and the next request plays again.
    void effectEnded();

private:
    bool openCloseFlowerEffectView(const OpenCloseRequest& request);

    PanelOpener<FlowerEffectView> effect_;
    bool exists_ = false;
};
