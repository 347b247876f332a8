#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GradeBossFetchView;
class GradeBossFinishView;
class GradeBossMsgView;

/// The rebirth boss: its messages, its side panel in the boss map with the reward claim box after a kill, the result
/// window after a defeat, and its tab in the boss instance panel.
class GradeBossController : public Controller<GradeBossController> {
public:
    void init();

private:
    void m_grade_boss_result_toc(int result);

    PanelOpener<GradeBossMsgView> sidePanel_;
    PanelOpener<GradeBossFetchView> claimBox_;
    PanelOpener<GradeBossFinishView> finish_;
};
