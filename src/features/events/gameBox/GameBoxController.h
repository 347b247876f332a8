#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GameBoxView;

/// The game-box promotion: its panel, the install, and the reward that the server gives for it.
class GameBoxController : public Controller<GameBoxController> {
public:
    void init();

    static void m_role2_zzapk_tos();
    static void installGameBox();

private:
    PanelOpener<GameBoxView> panel_;
};
