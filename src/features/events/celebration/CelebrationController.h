#pragma once

#include <cstdint>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CelebrationView;

/// The festival celebration: its panel opens once the server has sent the tabs, and its icon shows the time left and
/// a red dot while a tab holds a reward.
class CelebrationController : public Controller<CelebrationController> {
public:
    void init();

    static void m_festival_activity_info_tos(int64_t type);
    /// `ext` 1 claims three times the reward, for diamonds.
    static void m_festival_activity_fetch_tos(int64_t type, int64_t id, int64_t ext = 0);
    static void m_festival_activity_jinjie_buy_tos(int64_t jinjieId, int64_t jinjieLevel);

private:
    PanelOpener<CelebrationView> panel_;
};
