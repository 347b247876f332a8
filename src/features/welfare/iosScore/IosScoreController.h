#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class IosScoreView;

/// The reward for rating the game in the App Store.
class IosScoreController : public Controller<IosScoreController> {
public:
    void init();
    /// The store rating names no account.
    static void getIosScoreLibaoRequest();

private:
    PanelOpener<IosScoreView> panel_;
};
