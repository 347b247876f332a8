#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LotteryTowerView;

/// The lottery tower: its panel, the state that the icon's dot needs, and the replies.
class LotteryTowerController : public Controller<LotteryTowerController> {
public:
    void init();

private:
    PanelOpener<LotteryTowerView> panel_;
};
