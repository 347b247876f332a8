#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class AchievementView;
struct RoleScore;

/// Achievements and medals: their states, asked a second after entering the world, their claims and the panel.
class AchievementController : public Controller<AchievementController> {
public:
    void init();

    static void m_achievement_info_tos();
    static void m_achievement_medal_tos();
    static void m_achievement_reward_tos(int64_t classify_id, int64_t achieve_id);
    /// A change of the achievement points may change whether the next medal can be bought.
    static void exchangeScoreChangeHandler(const RoleScore& score);

private:
    PanelOpener<AchievementView> panel_;
};
