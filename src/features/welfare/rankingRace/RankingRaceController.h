#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CurRankView;

/// The nine ranking races of the server-opening celebration and the popup of their current rankings.
class RankingRaceController : public Controller<RankingRaceController> {
public:
    void init();

private:
    PanelOpener<CurRankView> ranking_;
};
