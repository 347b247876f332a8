#pragma once

#include <set>

#include "runtime/Controller.h"
#include "ui/model/BaseModel.h"
#include "ui/windows/PanelOpener.h"

class PlotClosingView;
class PlotMissionView;
class PlotSkipView;
class PlotTalkView;
struct DeadMonster;

/// Runs the opening story: four phases, each of which opens with a talk and ends with an event of the fight.
class PlotGuideModule : public Controller<PlotGuideModule> {
public:
    void init();

    /// The monsters beaten in this run of the story, by type: what its tracker shows.
    Field<std::set<int64_t>> beaten;

private:
    enum Phase { MINIONS = 1, CHALLENGE, BOSS, VICTORY };

    void startRun();
    void endRun();
    void tick();
    void endTalk(int phase);
    void countKill(const DeadMonster& monster);
    void openCloseTalk(const OpenCloseRequest& request);

    PanelOpener<PlotTalkView> talk_;
    PanelOpener<PlotSkipView> skip_;
    PanelOpener<PlotClosingView> closing_;
    PanelOpener<PlotMissionView> tracker_;

    bool running_ = false;
    /// A reconnect keeps it, and only repeats its talk.
    int phase_ = MINIONS;
    std::set<int> openedPhases_;
    std::set<int64_t> minionsLeft_;
    int idleSeconds_ = 0;
    Timer tick_;
};
