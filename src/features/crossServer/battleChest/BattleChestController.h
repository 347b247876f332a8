#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CSBattleChestView;

/// The battle chest "宝箱争夺战": the way onto its map and the side panel there.
class BattleChestController : public Controller<BattleChestController> {
public:
    void init();

private:
    PanelOpener<CSBattleChestView> hud_;
};
