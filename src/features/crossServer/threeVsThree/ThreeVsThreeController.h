#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BattleTeamListView;
class CSThreeVsThreeInfoView;
class CSThreeVsThreeView;
class CSTVTFinishView;

/// The cross-server 3v3 arena: its lobby and team list, the side panel of the arena and the result of a match. The
/// server forms the teams, matches them and runs the fight; the client shows what it reports.
class ThreeVsThreeController : public Controller<ThreeVsThreeController> {
public:
    void init();

private:
    PanelOpener<CSThreeVsThreeView> lobby_;
    PanelOpener<BattleTeamListView> teamList_;
    PanelOpener<CSThreeVsThreeInfoView> hud_;
    PanelOpener<CSTVTFinishView> result_;
};
