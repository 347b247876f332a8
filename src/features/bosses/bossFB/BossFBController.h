#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

struct CommonInstance;
class BossAllPanel;
class BossFBView;

/// The boss hall's controller: it asks for the hall's state on entering the world, handles the boss score, the
/// field-boss states and the team bosses' messages, opens the two boss panels and keeps the hall's red dots current.
/// It also owns the requests by which any feature enters and leaves a common instance.
class BossFBController : public Controller<BossFBController> {
public:
    void init();

    /// The common instance that the role last asked to enter.
    int64_t curMapId = 0;

    static void m_boss_score_info_tos();
    static void m_boss_score_level_up_tos();
    static void m_boss_score_exchange_tos(bool isBuySucc);
    /// Rolls the dice for a team boss's drop (`type` 1), or gives up the roll (2).
    static void m_team_boss_roll_tos(int64_t id, int type);

private:
    void m_common_fb_enter_tos(const CommonInstance& instance);
    void listenToTeamBosses();

    PanelOpener<BossAllPanel> allPanel_;
    PanelOpener<BossFBView> instancePanel_;
};
