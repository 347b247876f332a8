#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BossOfferedView;

/// The boss bounty ("钻石悬赏"): asked for by roles of level 100 and above, shown in its panel, under its main-screen
/// icon and as a line of the quest tracker.
class BossOfferedController : public Controller<BossOfferedController> {
public:
    static constexpr int NEEDED_LEVEL = 100;

    void init();

private:
    void roleLevelChangedHandler();

    PanelOpener<BossOfferedView> panel_;
    /// The first level change that finds the role old enough asks once more; later ones do not.
    bool askedOnLevel_ = false;
};
